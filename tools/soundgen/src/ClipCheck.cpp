#include "ClipCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "LoudnessMeter.h"

namespace df::soundgen {

namespace {
// Quieter than -40 dBFS at its loudest, or -50 dBFS on average, is silence in a game mix.
constexpr double kSilentPeak = 0.01;
constexpr double kSilentRms = 0.00316;
constexpr double kFullScale = 1.0;
constexpr double kMaxDcOffset = 0.02;
// A one-shot must start and end this close to zero or it clicks.
constexpr double kMaxEdge = 0.01;
// Where the loop joins, the step from the last sample to the first, and the change of slope
// across it, may be no more than twice the largest on either side, give or take a hair: that
// passes any sound that really goes on and fails a cut through a wave, or a wave folded back.
constexpr std::size_t kSeamWindow = 32;
constexpr double kSeamRatio = 2.0;
constexpr double kSeamSlack = 0.002;

std::string Format(const char* pattern, double value) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string Format(const char* pattern, double a, double b) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

double Db(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : LoudnessMeter::kSilence;
}

// Sample `i` of the loop, counted round the seam: -1 is the last sample.
double Wrapped(const Clip& clip, long i, int channel) {
    const long frames = static_cast<long>(clip.Frames());
    return clip.At(static_cast<std::size_t>((i % frames + frames) % frames), channel);
}

double Step(const Clip& clip, long i, int channel) {
    return std::abs(Wrapped(clip, i + 1, channel) - Wrapped(clip, i, channel));
}

double Bend(const Clip& clip, long i, int channel) {
    return std::abs(Wrapped(clip, i + 1, channel) - 2.0 * Wrapped(clip, i, channel) +
                    Wrapped(clip, i - 1, channel));
}

// Fills the seam figures with the channel that comes nearest its limit.
void MeasureSeam(const Clip& clip, ClipCheck::Figures& figures) {
    double worstJump = -1.0;
    double worstBend = -1.0;
    const auto window = static_cast<long>(kSeamWindow);
    for (int channel = 0; channel < clip.Channels(); ++channel) {
        double steps = 0.0;
        double bends = 0.0;
        // Steps and bends wholly inside the clip, just after the start and just before the end.
        for (long i = 0; i < window; ++i) {
            steps = std::max({steps, Step(clip, i, channel), Step(clip, -2 - i, channel)});
            bends = std::max({bends, Bend(clip, i + 1, channel), Bend(clip, -2 - i, channel)});
        }
        const double jump = Step(clip, -1, channel);
        const double bend = std::max(Bend(clip, -1, channel), Bend(clip, 0, channel));
        const double jumpLimit = kSeamRatio * steps + kSeamSlack;
        const double bendLimit = kSeamRatio * bends + kSeamSlack;
        if (jump - jumpLimit > worstJump) {
            worstJump = jump - jumpLimit;
            figures.seamJump = jump;
            figures.seamJumpLimit = jumpLimit;
        }
        if (bend - bendLimit > worstBend) {
            worstBend = bend - bendLimit;
            figures.seamBend = bend;
            figures.seamBendLimit = bendLimit;
        }
    }
}
}  // namespace

ClipCheck::Report ClipCheck::Check(const Clip& clip, const Rules& rules) {
    Report report;
    std::vector<std::string>& problems = report.problems;
    const std::vector<double>& samples = clip.Samples();
    if (samples.empty()) {
        problems.push_back("is empty");
        return report;
    }
    double peak = 0.0;
    double sumSquares = 0.0;
    double sum = 0.0;
    std::size_t clipped = 0;
    for (const double sample : samples) {
        if (!std::isfinite(sample)) {
            problems.push_back("holds a sample that is not a number");
            return report;
        }
        peak = std::max(peak, std::abs(sample));
        sumSquares += sample * sample;
        sum += sample;
        clipped += std::abs(sample) >= kFullScale ? 1 : 0;
    }
    Figures& figures = report.figures;
    figures.seconds = clip.Seconds();
    figures.peakDbfs = Db(peak);
    figures.lufs = LoudnessMeter::Integrated(clip);

    const auto count = static_cast<double>(samples.size());
    const double rms = std::sqrt(sumSquares / count);
    if (peak < kSilentPeak || rms < kSilentRms) {
        problems.push_back(Format("is silent (peak %.4f, RMS %.4f)", peak, rms));
    }
    if (clipped > 0) {
        problems.push_back(Format("clips on %.0f samples", static_cast<double>(clipped)));
    }
    if (std::abs(sum / count) > kMaxDcOffset) {
        problems.push_back(Format("sits off centre by %.3f", sum / count));
    }
    if (rules.peakDbfs && std::abs(figures.peakDbfs - *rules.peakDbfs) > kPeakToleranceDb) {
        problems.push_back(
            Format("peaks at %.2f dBFS, not %.2f dBFS", figures.peakDbfs, *rules.peakDbfs));
    }
    if (rules.lufs && std::abs(figures.lufs - *rules.lufs) > rules.lufsTolerance) {
        problems.push_back(Format("measures %.1f LUFS, not %.1f LUFS", figures.lufs, *rules.lufs) +
                           Format(" (give or take %.1f)", rules.lufsTolerance));
    }
    const double seconds = figures.seconds;
    if (seconds < rules.minSeconds) {
        problems.push_back(Format("lasts %.2f s, less than %g s", seconds, rules.minSeconds));
    }
    if (rules.maxSeconds > 0.0 && seconds > rules.maxSeconds) {
        problems.push_back(Format("lasts %.2f s, more than %g s", seconds, rules.maxSeconds));
    }
    if (rules.loops) {
        if (clip.Frames() < 2 * kSeamWindow + 2) {
            problems.push_back("is too short to loop");
            return report;
        }
        MeasureSeam(clip, figures);
        // A jump bends the wave too; the bend is only news where the samples meet.
        if (figures.seamJump > figures.seamJumpLimit) {
            problems.push_back(Format("jumps by %.4f where its loop joins (at most %.4f here)",
                                      figures.seamJump, figures.seamJumpLimit));
        } else if (figures.seamBend > figures.seamBendLimit) {
            problems.push_back(
                Format("changes slope by %.4f where its loop joins (at most %.4f here)",
                       figures.seamBend, figures.seamBendLimit));
        }
        return report;
    }
    const std::size_t last = clip.Frames() - 1;
    for (int channel = 0; channel < clip.Channels(); ++channel) {
        if (std::abs(clip.At(0, channel)) > kMaxEdge) {
            problems.push_back("starts with a click");
            break;
        }
    }
    for (int channel = 0; channel < clip.Channels(); ++channel) {
        if (std::abs(clip.At(last, channel)) > kMaxEdge) {
            problems.push_back("ends with a click");
            break;
        }
    }
    return report;
}

}  // namespace df::soundgen

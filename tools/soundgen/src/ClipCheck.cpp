#include "ClipCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace df::soundgen {

namespace {
// Quieter than -40 dBFS at its loudest, or -50 dBFS on average, is silence in a game mix.
constexpr double kSilentPeak = 0.01;
constexpr double kSilentRms = 0.00316;
constexpr double kFullScale = 1.0;
constexpr double kMaxDcOffset = 0.02;
// A one-shot must start and end this close to zero or it clicks.
constexpr double kMaxEdge = 0.01;
// The seam may step no more than twice the largest step on either side of it, give or take a
// hair: that passes any sound that really continues and fails a cut through a wave.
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

void CheckSeam(const Clip& clip, std::vector<std::string>& problems) {
    const std::size_t frames = clip.Frames();
    if (frames < 2 * kSeamWindow + 2) {
        problems.push_back("is too short to loop");
        return;
    }
    for (int channel = 0; channel < clip.Channels(); ++channel) {
        double neighbours = 0.0;
        for (std::size_t i = 0; i < kSeamWindow; ++i) {
            neighbours =
                std::max(neighbours, std::abs(clip.At(i + 1, channel) - clip.At(i, channel)));
            const std::size_t back = frames - 2 - i;
            neighbours =
                std::max(neighbours, std::abs(clip.At(back + 1, channel) - clip.At(back, channel)));
        }
        const double seam = std::abs(clip.At(0, channel) - clip.At(frames - 1, channel));
        if (seam > kSeamRatio * neighbours + kSeamSlack) {
            problems.push_back(Format("jumps by %.3f where its loop joins (steps nearby: %.3f)",
                                      seam, neighbours));
            return;
        }
    }
}
}  // namespace

std::vector<std::string> ClipCheck::Problems(const Clip& clip, const Rules& rules) {
    std::vector<std::string> problems;
    const std::vector<double>& samples = clip.Samples();
    if (samples.empty()) {
        problems.push_back("is empty");
        return problems;
    }
    double peak = 0.0;
    double sumSquares = 0.0;
    double sum = 0.0;
    std::size_t clipped = 0;
    for (const double sample : samples) {
        if (!std::isfinite(sample)) {
            problems.push_back("holds a sample that is not a number");
            return problems;
        }
        peak = std::max(peak, std::abs(sample));
        sumSquares += sample * sample;
        sum += sample;
        clipped += std::abs(sample) >= kFullScale ? 1 : 0;
    }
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
    const double seconds = clip.Seconds();
    if (seconds < rules.minSeconds) {
        problems.push_back(Format("lasts %.2f s, less than %g s", seconds, rules.minSeconds));
    }
    if (rules.maxSeconds > 0.0 && seconds > rules.maxSeconds) {
        problems.push_back(Format("lasts %.2f s, more than %g s", seconds, rules.maxSeconds));
    }
    if (rules.loops) {
        CheckSeam(clip, problems);
        return problems;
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
    return problems;
}

}  // namespace df::soundgen

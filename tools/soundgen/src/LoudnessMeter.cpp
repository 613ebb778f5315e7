/*
 * Measures loudness in two steps. Push filters each frame and gathers its energy into 100 ms hops;
 * Integrated then joins hops into overlapping blocks, gates them and averages what is left. Filter
 * memory and the unfinished hop live in the meter, so frames must arrive in order and each signal
 * needs a new meter.
 */
#include "LoudnessMeter.h"

#include <cmath>

namespace df::soundgen {

namespace {
constexpr double kPi = 3.141592653589793;
// The standard gives its filters as coefficients at 48 kHz. These are the analogue shapes
// behind them (worked back from those coefficients), so the same curve can be set at any rate.
constexpr double kShelfHz = 1681.9744509555;
constexpr double kShelfQ = 0.707175236955;
constexpr double kShelfHighGain = 1.584864701131;  // +4 dB above the shelf
constexpr double kShelfMidGain = 1.258720930233;
constexpr double kHighPassHz = 38.1354708761;
constexpr double kHighPassQ = 0.500327037324;

constexpr double kHopSeconds = 0.1;
constexpr std::size_t kHopsPerBlock = 4;  // 400 ms blocks, a new one every 100 ms
constexpr double kOffsetDb = -0.691;      // makes a 1 kHz tone read its level in dB
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

// Zero has no logarithm, so silence gets a fixed floor. A mean square of 0.1 reads -0.691 - 10 =
// -10.691.
double Lufs(double meanSquare) {
    return meanSquare > 0.0 ? kOffsetDb + 10.0 * std::log10(meanSquare) : LoudnessMeter::kSilence;
}

// Both stages through the bilinear transform with the cutoff pre-warped.
LoudnessMeter::Biquad Shelf(double sampleRate) {
    // The tangent makes the corner land on kShelfHz at any rate above twice that frequency. The
    // lowest frequencies pass at gain 1, the highest at kShelfHighGain.
    const double k = std::tan(kPi * kShelfHz / sampleRate);
    const double a0 = 1.0 + k / kShelfQ + k * k;
    return {.b0 = (kShelfHighGain + kShelfMidGain * k / kShelfQ + k * k) / a0,
            .b1 = 2.0 * (k * k - kShelfHighGain) / a0,
            .b2 = (kShelfHighGain - kShelfMidGain * k / kShelfQ + k * k) / a0,
            .a1 = 2.0 * (k * k - 1.0) / a0,
            .a2 = (1.0 - k / kShelfQ + k * k) / a0};
}

// The standard leaves the high-pass numerator at 1, -2, 1 rather than scaling it.
LoudnessMeter::Biquad HighPass(double sampleRate) {
    const double k = std::tan(kPi * kHighPassHz / sampleRate);
    const double a0 = 1.0 + k / kHighPassQ + k * k;
    // These three sum to zero, so a constant offset in the signal fades out of the measurement.
    return {.b0 = 1.0,
            .b1 = -2.0,
            .b2 = 1.0,
            .a1 = 2.0 * (k * k - 1.0) / a0,
            .a2 = (1.0 - k / kHighPassQ + k * k) / a0};
}
}  // namespace

std::array<LoudnessMeter::Biquad, 2> LoudnessMeter::KWeighting(double sampleRate) {
    return {Shelf(sampleRate), HighPass(sampleRate)};
}

double LoudnessMeter::Integrated(const Clip& clip) {
    LoudnessMeter meter(clip.Channels());
    const double* samples = clip.Samples().data();
    for (std::size_t frame = 0; frame < clip.Frames(); ++frame) {
        // Samples are interleaved, so a frame starts at its index times the channel count.
        meter.Push(samples + frame * static_cast<std::size_t>(clip.Channels()));
    }
    return meter.Integrated();
}

double LoudnessMeter::Stage::Process(double input) {
    // Transposed direct form II.
    const double output = filter.b0 * input + z1;
    // The order matters: the output uses the old z1, and z1 takes the old z2 before that is
    // replaced.
    z1 = filter.b1 * input - filter.a1 * output + z2;
    z2 = filter.b2 * input - filter.a2 * output;
    return output;
}

LoudnessMeter::LoudnessMeter(int channels, double sampleRate)
    : channels_(channels),
      hopFrames_(static_cast<std::size_t>(std::llround(kHopSeconds * sampleRate))) {
    const std::array<Biquad, 2> filters = KWeighting(sampleRate);
    // Every channel gets its own pair of stages, as sharing them would mix one channel's past into
    // another.
    weighting_.assign(static_cast<std::size_t>(channels),
                      {Stage{.filter = filters[0]}, Stage{.filter = filters[1]}});
}

void LoudnessMeter::Push(const double* frame) {
    for (int channel = 0; channel < channels_; ++channel) {
        std::array<Stage, 2>& stages = weighting_[static_cast<std::size_t>(channel)];
        const double weighted = stages[1].Process(stages[0].Process(frame[channel]));
        hopEnergy_ += weighted * weighted;
    }
    // A hop is stored as a mean, already summed over channels. At 48 kHz it closes after 4800
    // frames; a part-filled one waits in hopEnergy_ and hopFill_.
    if (++hopFill_ == hopFrames_) {
        hops_.push_back(hopEnergy_ / static_cast<double>(hopFrames_));
        hopEnergy_ = 0.0;
        hopFill_ = 0;
    }
}

double LoudnessMeter::Integrated() const {
    if (hops_.size() < kHopsPerBlock) {
        // Turns the stored means back into energies so the part-filled hop counts by its length.
        // Two hops and a half at 48 kHz make 2 * 4800 + 2400 = 12000 frames.
        double energy = hopEnergy_;
        for (const double hop : hops_) {
            energy += hop * static_cast<double>(hopFrames_);
        }
        const std::size_t frames = hops_.size() * hopFrames_ + hopFill_;
        const double meanSquare = frames > 0 ? energy / static_cast<double>(frames) : 0.0;
        return Lufs(meanSquare) > kAbsoluteGate ? Lufs(meanSquare) : kSilence;
    }
    std::vector<double> blocks;
    // Each block starts one hop after the last, so 10 hops give 7 blocks. Frames after the last
    // full hop are left out here.
    for (std::size_t first = 0; first + kHopsPerBlock <= hops_.size(); ++first) {
        double sum = 0.0;
        for (std::size_t i = 0; i < kHopsPerBlock; ++i) {
            sum += hops_[first + i];
        }
        blocks.push_back(sum / static_cast<double>(kHopsPerBlock));
    }
    // Averages energies, not decibels, and gives 0 when no block is above the gate.
    const auto gatedMean = [&blocks](double gate) {
        double sum = 0.0;
        std::size_t count = 0;
        for (const double block : blocks) {
            if (Lufs(block) > gate) {
                sum += block;
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<double>(count) : 0.0;
    };
    const double loud = gatedMean(kAbsoluteGate);
    if (loud <= 0.0) {
        return kSilence;
    }
    const double relativeGate = Lufs(loud) + kRelativeGate;
    // The relative gate may only raise the bar: a first mean of -20 gates at -30, but one of -65
    // would give -75, so -70 stands. The loudest block passes either way, so the mean is never
    // empty.
    return Lufs(gatedMean(relativeGate > kAbsoluteGate ? relativeGate : kAbsoluteGate));
}

}  // namespace df::soundgen

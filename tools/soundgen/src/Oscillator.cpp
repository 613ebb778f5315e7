#include "Oscillator.h"

#include <algorithm>
#include <cmath>

#include "Clip.h"

namespace df::soundgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Keeps pitched waves below Nyquist whatever a sweep asks for.
constexpr double kMaxPitchedStep = 0.45;
// Very thin pulses vanish and very wide ones are the same as thin ones, inverted.
constexpr double kMinDuty = 0.05;
constexpr double kMaxDuty = 0.95;
// A saw at half phase sits at zero, so a note starts without a step.
constexpr double kSawStartPhase = 0.5;

// Rounds off the jump of a saw or pulse edge over a sample on each side, so high notes don't
// alias into harsh whistles.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}
}  // namespace

Oscillator::Oscillator(Waveform wave, std::uint64_t seed)
    : wave_(wave),
      phase_(wave == Waveform::Saw ? kSawStartPhase : 0.0),
      random_(seed),
      noise_(random_.NextBipolar()) {}

double Oscillator::Next(double frequency, double duty) {
    const double maxStep = wave_ == Waveform::Noise ? 1.0 : kMaxPitchedStep;
    const double step = std::clamp(frequency / Clip::kSampleRate, 0.0, maxStep);
    double value = 0.0;
    switch (wave_) {
        case Waveform::Sine:
            value = std::sin(kTwoPi * phase_);
            break;
        case Waveform::Triangle: {
            // Shifted a quarter so the wave starts at zero and rises.
            const double shifted = std::fmod(phase_ + 0.75, 1.0);
            value = 4.0 * std::abs(shifted - 0.5) - 1.0;
            break;
        }
        case Waveform::Saw:
            value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, step);
            break;
        case Waveform::Square: {
            const double width = std::clamp(duty, kMinDuty, kMaxDuty);
            value = phase_ < width ? 1.0 : -1.0;
            value += PolyBlep(phase_, step);
            value -= PolyBlep(std::fmod(phase_ + 1.0 - width, 1.0), step);
            // A narrow pulse is mostly low: take its average out so it mixes without offset.
            value -= 2.0 * width - 1.0;
            break;
        }
        case Waveform::Noise:
            value = noise_;
            break;
    }
    phase_ += step;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
        if (wave_ == Waveform::Noise) {
            noise_ = random_.NextBipolar();
        }
    }
    return value;
}

}  // namespace df::soundgen

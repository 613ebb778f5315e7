/*
 * Filters one sample per call, retuning its coefficients when the cutoff changes. Two state values
 * carry the signal's past between calls, so a stream needs its own Filter and its samples in
 * order.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>

#include "Clip.h"

namespace df::soundgen {

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kMinResonance = 0.1;
constexpr double kMinCutoff = 10.0;
// Past this share of the sample rate the tuning's tangent blows up.
constexpr double kMaxCutoffShare = 0.45;
}  // namespace

Filter::Filter(FilterMode mode, double resonance)
    : mode_(mode), damping_(1.0 / std::max(resonance, kMinResonance)) {}

void Filter::Tune(double cutoffHz) {
    // Keeps the cutoff as asked, not as clamped, so that Process sees a steady out-of-range cutoff
    // as unchanged and skips the tangent.
    cutoff_ = cutoffHz;
    const double clamped = std::clamp(cutoffHz, kMinCutoff, kMaxCutoffShare * Clip::kSampleRate);
    const double g = std::tan(kPi * clamped / Clip::kSampleRate);
    a1_ = 1.0 / (1.0 + g * (g + damping_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

double Filter::Process(double input, double cutoffHz) {
    if (mode_ == FilterMode::None) {
        return input;
    }
    if (cutoffHz != cutoff_) {
        Tune(cutoffHz);
    }
    const double v3 = input - state2_;
    const double band = a1_ * state1_ + a2_ * v3;
    const double low = state2_ + a2_ * state1_ + a3_ * v3;
    state1_ = 2.0 * band - state1_;
    state2_ = 2.0 * low - state2_;
    switch (mode_) {
        case FilterMode::LowPass:
            return low;
        case FilterMode::BandPass:
            return band;
        case FilterMode::HighPass:
            // What remains of the input once the damped band and the low part are taken out.
            return input - damping_ * band - low;
        case FilterMode::None:
            break;
    }
    return input;
}

}  // namespace df::soundgen

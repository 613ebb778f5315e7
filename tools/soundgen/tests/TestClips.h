#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "Clip.h"

namespace df::soundgen::testing {

constexpr double kTwoPi = 6.283185307179586;

// A mono sine of `frames` samples.
inline Clip Sine(double frequency, std::size_t frames, double amplitude = 0.5) {
    Clip clip(1, frames);
    for (std::size_t i = 0; i < frames; ++i) {
        clip.At(i, 0) =
            amplitude * std::sin(kTwoPi * frequency * static_cast<double>(i) / Clip::kSampleRate);
    }
    return clip;
}

// The message `run` throws, or a note that it threw nothing.
inline std::string ErrorFrom(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace df::soundgen::testing

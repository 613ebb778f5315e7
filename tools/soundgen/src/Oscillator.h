#pragma once

#include <cstdint>

#include "Random.h"

namespace df::soundgen {

enum class Waveform { Square, Triangle, Saw, Sine, Noise };

// One voice's raw wave. Noise is sample-and-hold: its "frequency" is how often it picks a new
// value, so a low rate gives the crunchy retro rumble and the sample rate gives white noise.
class Oscillator {
  public:
    Oscillator(Waveform wave, std::uint64_t seed);

    // The next sample at this frequency; duty (0..1) shapes only the square.
    double Next(double frequency, double duty);

  private:
    Waveform wave_;
    double phase_;
    Random random_;
    double noise_;
};

}  // namespace df::soundgen

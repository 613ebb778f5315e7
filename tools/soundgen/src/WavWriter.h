#pragma once

#include <cstdint>
#include <vector>

#include "Clip.h"

namespace df::soundgen {

// 16-bit PCM WAV, little-endian whatever the machine, so the bytes are the same everywhere.
class WavWriter {
  public:
    static constexpr int kBitsPerSample = 16;

    // Samples past full scale are held at it.
    static std::vector<std::uint8_t> Encode(const Clip& clip);
    static std::int16_t Quantise(double sample);
};

}  // namespace df::soundgen

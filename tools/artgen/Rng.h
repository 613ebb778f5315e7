#pragma once

#include <cstdint>

namespace df::artgen {

// A small seeded generator (SplitMix64) so every run draws the same noise.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // Uniform in [0, 1).
    float Unit();
    // Uniform integer in [lo, hi].
    int Range(int lo, int hi);

    // Stateless hash of a lattice point, for textures that must tile.
    static std::uint32_t Hash(int x, int y, std::uint32_t seed);
    static float HashUnit(int x, int y, std::uint32_t seed);

  private:
    std::uint64_t state_;
};

}  // namespace df::artgen

#pragma once

#include <cstdint>

namespace df::soundgen {

// A small fixed generator (xorshift64*): the same seed gives the same noise on every run and
// every machine, which keeps the generated files byte-identical.
class Random {
  public:
    explicit Random(std::uint64_t seed);

    std::uint64_t NextU64();
    // In [0, 1).
    double NextUnit();
    // In [-1, 1).
    double NextBipolar();

  private:
    std::uint64_t state_;
};

}  // namespace df::soundgen

/*
 * Scrambles a seed into a 64-bit state, then steps that state for each number drawn, so results
 * depend on the seed and on how many draws came before.
 */
#include "Random.h"

namespace df::soundgen {

namespace {
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kMixA = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t kMixB = 0x94D049BB133111EBULL;
constexpr std::uint64_t kOutputMultiplier = 0x2545F4914F6CDD1DULL;
constexpr double kUnitScale = 1.0 / 9007199254740992.0;  // 2^-53
}  // namespace

Random::Random(std::uint64_t seed) {
    // splitmix64 spreads neighbouring seeds apart; xorshift must never start at zero.
    std::uint64_t z = seed + kGolden;
    z = (z ^ (z >> 30)) * kMixA;
    z = (z ^ (z >> 27)) * kMixB;
    z ^= z >> 31;
    // With a zero state the shifts and xors would give zero forever.
    state_ = z != 0 ? z : kGolden;
}

std::uint64_t Random::NextU64() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * kOutputMultiplier;
}

double Random::NextUnit() {
    // Dropping 11 bits leaves 53, which a double holds exactly; the largest result is 1 - 2^-53,
    // so rounding never reaches 1.
    return static_cast<double>(NextU64() >> 11) * kUnitScale;
}

double Random::NextBipolar() {
    return NextUnit() * 2.0 - 1.0;
}

}  // namespace df::soundgen

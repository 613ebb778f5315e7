/*
 * Produces repeatable noise in two ways: a sequence that advances with each draw, and hashes that
 * depend only on their arguments.
 */
#include "Rng.h"

namespace df::artgen {

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, as many as a float holds exactly, so rounding can never give 1.
float Rng::Unit() {
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24);
}

// Needs hi >= lo; hi = lo - 1 would make the span zero.
int Rng::Range(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo + 1);
    return lo + static_cast<int>(Next() % span);
}

std::uint32_t Rng::Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x27D4EB2Du;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Rng::HashUnit(int x, int y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) >> 8) / static_cast<float>(1u << 24);
}

}  // namespace df::artgen

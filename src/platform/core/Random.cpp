/*
 * Produces every random value from one shared four-word state, which each call to Next advances.
 * Results therefore depend on the seed and on the order and number of draws before them; adding a
 * draw anywhere shifts all later ones. Before InitState is called, the sequence starts from fixed
 * words and is repeatable too.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace df {
namespace {

std::uint32_t g_state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

std::uint32_t Rotl(std::uint32_t x, int k) {
    // The count must be from 1 to 31, since a shift by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}

std::uint32_t SplitMix(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::uint32_t s = seed;
    // The generator would stay at zero forever from an all-zero state. SplitMix maps different
    // inputs to different words, so even seed 0 cannot produce that.
    for (auto& word : g_state) {
        word = SplitMix(s);
    }
}

std::uint32_t Random::Next() {
    const std::uint32_t result = Rotl(g_state[1] * 5, 7) * 9;
    const std::uint32_t t = g_state[1] << 9;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 11);
    return result;
}

float Random::value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so it leaves the sequence where it was.
    if (max <= min) {
        return min;
    }
    // The width is taken in 64 bits because it can exceed an int: -2000000000 to 2000000000 spans
    // 4000000000.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

int Random::RangeInclusive(int min, int max) {
    return Range(min, max + 1);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Points outside the sphere are thrown away, which keeps the rest evenly spread. Each
        // attempt costs three draws, so the number used varies.
        const Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) {
            return v;
        }
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) {
            return v;
        }
    }
}

Quaternion Random::rotation() {
    return Quaternion(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f),
                      Range(-1.0f, 1.0f))
        .normalized();
}

}  // namespace df

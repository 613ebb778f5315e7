/*
 * Finds a track's value at a given time by binary search, which relies on the keys being in time
 * order.
 */
#include "platform/animation/AnimationTrack.h"

#include <algorithm>

namespace df {

std::array<float, 4> AnimationTrack::Sample(float time) const {
    if (keys.empty()) {
        return {};
    }
    // Finds the first key strictly later, so a time exactly on a key takes that key's value.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& k) { return t < k.time; });
    if (after == keys.begin()) {
        return keys.front().value;
    }
    if (after == keys.end()) {
        return keys.back().value;
    }
    const Key& a = *(after - 1);
    if (stepped) {
        return a.value;
    }
    const Key& b = *after;
    const float span = b.time - a.time;
    // Keys at 1 and 3 sampled at 1.5 give f = 0.25.
    const float f = span > 0 ? (time - a.time) / span : 1;
    std::array<float, 4> out{};
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    }
    return out;
}

}  // namespace df

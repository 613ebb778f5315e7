#pragma once

#include <array>
#include <string>
#include <vector>

namespace df {

// Keyed values of one property of the animator's object or of a child of it.
class AnimationTrack {
  public:
    enum class Property { LocalPosition, LocalScale, LocalEulerZ, Color, Active };

    struct Key {
        float time = 0;
        std::array<float, 4> value{};
    };

    std::string path;  // child path from the animator's object ("" = the object itself)
    Property property = Property::LocalPosition;
    int components = 1;     // how many of `value` the keys set: x y [z], r g b a, or 1
    bool stepped = false;   // hold each key until the next instead of blending
    std::vector<Key> keys;  // in time order, at least one

    // The value at `time`: the first key's before it, the last key's after.
    std::array<float, 4> Sample(float time) const;
    float lastKeyTime() const { return keys.empty() ? 0 : keys.back().time; }
};

}  // namespace df

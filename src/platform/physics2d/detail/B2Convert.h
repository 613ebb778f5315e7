#pragma once

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/Vector2.h"

namespace df {

// Our vectors and Box2D's carry the same two floats.
inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

inline Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}

inline bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace df

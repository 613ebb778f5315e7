#pragma once

namespace df {

// Surface response of a collider. Touching pairs use the geometric mean of the frictions and
// the larger bounciness.
struct PhysicsMaterial2D {
    static constexpr float kDefaultFriction = 0.4f;

    float friction = kDefaultFriction;
    float bounciness = 0;
};

}  // namespace df

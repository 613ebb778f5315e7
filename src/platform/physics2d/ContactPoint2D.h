#pragma once

#include "platform/core/Vector2.h"

namespace df {

class Collider2D;

// One point of a solid contact, as seen by the object that receives it.
struct ContactPoint2D {
    Vector2 point;
    // Points from the other collider towards the receiving one (up for a landing on the ground).
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0;
    Collider2D* collider = nullptr;       // the other one
    Collider2D* otherCollider = nullptr;  // the receiver's own
};

}  // namespace df

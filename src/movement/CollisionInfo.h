#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace df {

class GameObject;

// A ray hit that is kept between moves, so its collider is held by a handle that reads as
// gone once the collider is destroyed.
struct HitRecord {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0;

    HitRecord() = default;
    HitRecord(const RaycastHit2D& h)  // NOLINT: implicit on purpose
        : collider(h.collider), point(h.point), normal(h.normal), distance(h.distance) {}
};

// What the last move of a Controller2D touched.
struct CollisionInfo {
    bool above = false;
    bool below = false;
    bool left = false;
    bool right = false;
    // The last hit applied by a horizontal or vertical ray; kept until another is applied.
    HitRecord ClosestHit;
    Ref<GameObject> hitBelowObj;
    Ref<GameObject> hitAboveObj;
    Ref<GameObject> hitLeft;
    Ref<GameObject> hitRight;
    bool climbingSlope = false;
    bool descendingSlope = false;
    float slopeAngle = 0;
    float slopeAngleOld = 0;
    Vector3 velocityOld;
    int faceDir = 1;
    bool fallingThroughPlatform = false;

    // The per-move part; the hit records, facing and drop state carry over.
    void Reset() {
        above = below = false;
        left = right = false;
        climbingSlope = descendingSlope = false;
        hitLeft.Reset();
        hitRight.Reset();
        slopeAngleOld = slopeAngle;
        slopeAngle = 0;
    }
};

}  // namespace df

/*
 * Reports which sides of a point have something within reach, by casting four rays and keeping
 * only hit or no hit in State. State is filled once at Start and refreshed on every Update, so
 * readers get the result of the latest probe and need not cast themselves.
 */
#include "player/RayCastCheckCollision.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Physics2D.h"

namespace df {

namespace {
// The side rays start a little above the point so a floor edge does not count as a wall.
constexpr float kSideRayLift = 0.2f;
// Lowers the start of the downward rays, so with a length of 2 they reach 2.1 below the point.
constexpr float kBottomRayDrop = 0.1f;
}  // namespace

void RayCastCheckCollision::Reflect(Reflector<RayCastCheckCollision>& r) {
    r.Field("RaycastPoint", &RayCastCheckCollision::RaycastPoint);
    r.Field("CollisionMask", &RayCastCheckCollision::CollisionMask);
    r.Field("rayLengthLeft", &RayCastCheckCollision::rayLengthLeft);
    r.Field("rayLengthRight", &RayCastCheckCollision::rayLengthRight);
    r.Field("rayLengthBottom", &RayCastCheckCollision::rayLengthBottom);
    r.Field("rayBottomRange", &RayCastCheckCollision::rayBottomRange);
}

void RayCastCheckCollision::Probe() {
    const GameObject* point = RaycastPoint ? RaycastPoint.get() : gameObject();
    const Vector3 p = point->transform().position();
    const Vector2 side{p.x, p.y + kSideRayLift};
    // Left and right are world directions, so turning or mirroring the object does not swap the
    // flags.
    State.isCollidingLeft =
        static_cast<bool>(Physics2D::Raycast(side, {-1, 0}, rayLengthLeft, CollisionMask));
    State.isCollidingRight =
        static_cast<bool>(Physics2D::Raycast(side, {1, 0}, rayLengthRight, CollisionMask));
    // A range of 0.6 around x = 2 puts the rays at 1.7 and 2.3; at a ledge, just one of them may
    // find ground.
    const float half = rayBottomRange / 2;
    State.isCollidingBottomLeft = static_cast<bool>(Physics2D::Raycast(
        {p.x - half, p.y - kBottomRayDrop}, {0, -1}, rayLengthBottom, CollisionMask));
    State.isCollidingBottomRight = static_cast<bool>(Physics2D::Raycast(
        {p.x + half, p.y - kBottomRayDrop}, {0, -1}, rayLengthBottom, CollisionMask));
}

DF_REGISTER_COMPONENT(RayCastCheckCollision);

}  // namespace df

/*
 * Turns a shooter and a target position into an angle in degrees, and keeps the last result in a
 * shared static.
 */
#include "enemies/AimHelperEnemy.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace df {

namespace {

constexpr float kRadToDeg = 57.2958f;

}  // namespace

float AimHelperEnemy::Aim(Vector3 fromPos, Vector3 toPos, bool /*isFacingRight*/) {
    const Vector3 d = (toPos + Vector3{0, offsetTargetY, 0} - fromPos).normalized();
    // atan2 keeps the quadrant: a target up and to the left by equal amounts gives 135, not -45.
    shootAngle = std::atan2(d.y, d.x) * kRadToDeg;
    return shootAngle;
}

float AimHelperEnemy::Aim(const Transform& fromPos, const Transform& toPos, bool isFacingRight) {
    return Aim(fromPos.position(), toPos.position(), isFacingRight);
}

}  // namespace df

#pragma once

#include "platform/core/Vector3.h"

namespace df {

class Transform;

// The aim angle of enemy shots, from the shooter towards the target.
class AimHelperEnemy {
  public:
    AimHelperEnemy() = delete;

    // Added to the target's height before aiming.
    static inline float offsetTargetY = 0;
    // The last angle computed, in degrees.
    static inline float shootAngle = 0;

    // Degrees counter-clockwise from +x; the facing does not change the result.
    static float Aim(Vector3 fromPos, Vector3 toPos, bool isFacingRight);
    static float Aim(const Transform& fromPos, const Transform& toPos, bool isFacingRight);
};

}  // namespace df

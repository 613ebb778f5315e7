#pragma once

#include "platform/core/Vector2.h"

namespace df {

// Angle conversions shared by the burst emitters and aimed enemy shots.
class UltiHelper {
  public:
    UltiHelper() = delete;

    // Unit vector at `degree` counter-clockwise from +x.
    static Vector2 AngleToVector2(float degree);
    // Direction of `vec2` in degrees, -180 to 180.
    static float Vector2ToAngle(Vector2 vec2);
};

}  // namespace df

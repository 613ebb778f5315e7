#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// Carried by a level map: hands the map's edges to the level camera when the map is placed,
// before the camera takes its limits.
class CameraLimits : public Component {
  public:
    float limitLeft = -6;
    float limitRight = 1000;
    float limitDown = -3;
    float limitUp = 1000;

    void Awake() override;

    static void Reflect(Reflector<CameraLimits>& r);
};

}  // namespace df

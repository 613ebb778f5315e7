#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace df {

// A colour over the whole screen that fades off as a scene starts, then removes its object.
class CameraFadeInEffect : public Component {
  public:
    Color color;
    float time = 0;
    float currentTime = 0;
    Color colorLerp;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Reflect(Reflector<CameraFadeInEffect>& r);
};

}  // namespace df

#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// A plain tracking camera for scenes without the level camera: eases toward its target.
class CameraController : public Component {
  public:
    static constexpr const char* kDefaultTargetName = "Character";
    // Frames the target a little left of centre, from further back than the level camera.
    static constexpr float kOffsetX = 1;
    static constexpr float kCameraZ = -15;
    static constexpr float kRateScale = 3;

    Ref<GameObject> target;
    float trackingSpeed = 2;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<CameraController>& r);
};

}  // namespace df

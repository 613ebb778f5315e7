#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Ref.h"

namespace df {

class BoxCollider2D;
class Collider2D;

// Carries what stands on a platform that turns or swings rather than slides (a beam turned by
// a target, a swinging board): each late step, every body standing on the top face where it
// was last frame moves with that face to where it is now, through its own Controller2D.
class RotationCarrier : public Component {
  public:
    // After the hero and the enemies have moved, as the moving platforms do.
    static constexpr int kLateUpdatePriority = 50;
    // How far above the top face a body still counts as standing on it.
    static constexpr float kProbeHeight = 0.1f;

    LayerMask passengerMask;
    Ref<BoxCollider2D> box;

    void Start() override;
    void LateUpdate() override;

    static void Reflect(Reflector<RotationCarrier>& r);

  private:
    Matrix4x4 last_;
    std::vector<Collider2D*> riders_;  // kept between frames: the test runs every frame
};

}  // namespace df

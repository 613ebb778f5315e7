#pragma once

#include "enemies/Enemy.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace df {

class Controller2D;
class GameObject;

// How the small enemies that keep their own health leave the level once dead: thrown out
// (falling through the ground), blown up at once, or simply removed a moment later.
class CreatureDeath {
  public:
    static constexpr float kFalloutLaunchSpeed = 8;
    static constexpr float kRemoveDelay = 1;

    // `velocity` is the enemy's own, which its update integrates while it falls out.
    static void Leave(GameObject& self, DIEBEHAVIOR behaviour, const Ref<GameObject>& destroyEffect,
                      Controller2D* controller, Vector3& velocity);
};

}  // namespace df

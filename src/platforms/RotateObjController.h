#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class Animator;
class GameObject;

// A target that turns another object (a platform, a gate) one angle step per hit.
class RotateObjController : public Component, public ICanTakeDamage {
  public:
    Ref<Animator> anim;
    float angleStep = 45;
    Ref<GameObject> target;
    float speedRotate = 10;
    bool isRotating = false;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<RotateObjController>& r);

  private:
    Routine RotateCo();
};

}  // namespace df

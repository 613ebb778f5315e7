#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class GameObject;

// Turns a target one angle step at a time, with a rest between steps.
class AutoRotateStep : public Component {
  public:
    float delayOnStart = 0;
    float rate = 1;  // seconds of rest after each step
    float angleStep = 45;
    Ref<GameObject> target;
    float speedRotate = 10;  // steps per second

    void Start() override;

    static void Reflect(Reflector<AutoRotateStep>& r);

  private:
    Routine StepCo();
};

}  // namespace df

/*
 * Turns a target by one angle step per accepted hit, spread over several frames. TakeDamage starts
 * RotateCo, and isRotating keeps a second turn from starting until the first is done.
 */
#include "platforms/RotateObjController.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace df {

void RotateObjController::Reflect(Reflector<RotateObjController>& r) {
    r.Field("anim", &RotateObjController::anim);
    r.Field("angleStep", &RotateObjController::angleStep);
    r.Field("target", &RotateObjController::target);
    r.Field("speedRotate", &RotateObjController::speedRotate);
}

void RotateObjController::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                                     Vector3 /*hitPoint*/) {
    // Hits during a turn are lost, so a burst of darts turns it one step only.
    if (isRotating) {
        return;
    }
    if (anim) {
        anim->SetBool("open", true);
    }
    StartRoutine(RotateCo());
}

Routine RotateObjController::RotateCo() {
    isRotating = true;
    if (target) {
        const float from = target->transform().eulerAngles().z;
        // Fixed once at the start, so rounding in the frames between does not add up.
        const float to = from + angleStep;
        float p = 0;
        while (p < 1) {
            // speedRotate is turns of p per second: 2 takes about half a second. The clamp makes
            // the last step land exactly on the end angle; the loop needs a positive speed to
            // finish.
            p = Mathf::Clamp01(p + Time::deltaTime() * speedRotate);
            // Checked again each frame, as the target may go away while the routine waits.
            if (target) {
                target->transform().SetEulerAngles({0, 0, from + (to - from) * p});
            }
            co_await NextFrame();
        }
    }
    isRotating = false;
    if (anim) {
        anim->SetBool("open", false);
    }
}

DF_REGISTER_COMPONENT(RotateObjController);

}  // namespace df

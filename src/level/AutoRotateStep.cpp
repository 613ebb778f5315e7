/*
 * Runs a routine that sweeps the target's z angle by angleStep, then rests, over and over until
 * the target is gone; its own object stands in when none is set.
 */
#include "level/AutoRotateStep.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace df {

void AutoRotateStep::Reflect(Reflector<AutoRotateStep>& r) {
    r.Field("delayOnStart", &AutoRotateStep::delayOnStart);
    r.Field("rate", &AutoRotateStep::rate);
    r.Field("angleStep", &AutoRotateStep::angleStep);
    r.Field("target", &AutoRotateStep::target);
    r.Field("speedRotate", &AutoRotateStep::speedRotate);
}

void AutoRotateStep::Start() {
    if (!target) {
        target = gameObject();
    }
    StartRoutine(StepCo());
}

Routine AutoRotateStep::StepCo() {
    co_await WaitForSeconds(delayOnStart);
    while (target) {
        const float from = target->transform().eulerAngles().z;
        const float to = from + angleStep;
        float p = 0;
        while (p < 1 && target) {
            // With speedRotate 10 a 0.025 second frame adds 0.25, or 11.25 of 45 degrees; the cap
            // stops the sweep on the step's end.
            p = Mathf::Min(1.0f, p + Time::deltaTime() * speedRotate);
            target->transform().SetEulerAngles({0, 0, from + (to - from) * p});
            // The finished sweep goes straight on to the rest, without a spare frame.
            if (p < 1) {
                co_await NextFrame();
            }
        }
        co_await WaitForSeconds(rate);
    }
}

DF_REGISTER_COMPONENT(AutoRotateStep);

}  // namespace df

/*
 * Moves percent from 0 to 1 along the current direction, then flips isAB and starts over the other
 * way.
 */
#include "level/AutoScale.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace df {

void AutoScale::Reflect(Reflector<AutoScale>& r) {
    r.Field("scaleA", &AutoScale::scaleA);
    r.Field("scaleB", &AutoScale::scaleB);
    r.Field("speedAB", &AutoScale::speedAB);
    r.Field("speedBA", &AutoScale::speedBA);
    r.Field("target", &AutoScale::target);
    r.Field("isAB", &AutoScale::isAB);
}

void AutoScale::Start() {
    if (!target) {
        target = gameObject();
    }
    percent = 0;
}

void AutoScale::Update() {
    if (!target) {
        return;
    }
    if (percent >= 1) {
        // The turn-round frame: no scaling on it.
        percent = 0;
        isAB = !isAB;
        return;
    }
    percent += (isAB ? speedAB : speedBA) * Time::deltaTime();
    // The sum may pass 1, so the cap makes the scale end on its goal: going from 1 to 1.2, a
    // percent of 0.5 gives 1.1 and 1.04 gives 1.2.
    const float t = Mathf::Min(1.0f, percent);
    const Vector3 from = isAB ? scaleA : scaleB;
    const Vector3 to = isAB ? scaleB : scaleA;
    target->transform().SetLocalScale(from + (to - from) * t);
}

DF_REGISTER_COMPONENT(AutoScale);

}  // namespace df

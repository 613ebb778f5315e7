/*
 * Waits out destroyAfterTime in a routine begun at activation, then ends the object in the way
 * onlyDisactive selects.
 */
#include "level/AutoDestroy.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace df {

void AutoDestroy::Reflect(Reflector<AutoDestroy>& r) {
    r.Field("onlyDisactive", &AutoDestroy::onlyDisactive);
    r.Field("destroyAfterTime", &AutoDestroy::destroyAfterTime);
}

void AutoDestroy::OnEnable() {
    StartRoutine(DestroyCo());
}

Routine AutoDestroy::DestroyCo() {
    co_await WaitForSeconds(destroyAfterTime);
    // Read after the wait, so a change made during it still counts.
    if (onlyDisactive) {
        gameObject()->SetActive(false);
    } else {
        Engine::Current().Destroy(gameObject());
    }
}

DF_REGISTER_COMPONENT(AutoDestroy);

}  // namespace df

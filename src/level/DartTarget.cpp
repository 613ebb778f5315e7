/*
 * Damage, force and hit point are ignored; a hit raises the count, turns the sprite's flash on and
 * schedules EndFlash to turn it off.
 */
#include "level/DartTarget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace df {

void DartTarget::Reflect(Reflector<DartTarget>& r) {
    r.Field("flashTime", &DartTarget::flashTime);
    r.Operation("EndFlash", &DartTarget::EndFlash);
}

void DartTarget::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                            Vector3 /*hitPoint*/) {
    // The count goes up even when the object has no SpriteRenderer to flash.
    ++hits;
    Log::Info("target hit");
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        sprite->SetFlash(true);
    }
    // A hit during a flash restarts it.
    CancelInvoke("EndFlash");
    Invoke("EndFlash", &DartTarget::EndFlash, flashTime);
}

void DartTarget::EndFlash() {
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        sprite->SetFlash(false);
    }
}

DF_REGISTER_COMPONENT(DartTarget);

}  // namespace df

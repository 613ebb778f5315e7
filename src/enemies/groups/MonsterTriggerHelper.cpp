/*
 * Holds objects back in Start and releases them on the hero's first entry. Start makes the bodies
 * kinematic at once, while HideCo switches the monsters off a moment later; ReleaseCo undoes both.
 * Nothing here clears isWorked, so the release happens once.
 */
#include "enemies/groups/MonsterTriggerHelper.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "player/Player.h"

namespace df {

namespace {
constexpr float kHideDelay = 0.1f;
}

void MonsterTriggerHelper::Reflect(Reflector<MonsterTriggerHelper>& r) {
    r.Field("Monsters", &MonsterTriggerHelper::Monsters);
    r.Field("rigidbodyObjs", &MonsterTriggerHelper::rigidbodyObjs);
    r.Field("delayActiveRigidbody", &MonsterTriggerHelper::delayActiveRigidbody);
}

void MonsterTriggerHelper::Start() {
    for (const Ref<Rigidbody2D>& body : rigidbodyObjs) {
        if (body) {
            body->SetIsKinematic(true);
        }
    }
    StartRoutine(HideCo());
}

// The enemies wake for a moment first, so that they are set up when they are shown.
Routine MonsterTriggerHelper::HideCo() {
    co_await WaitForSeconds(kHideDelay);
    for (const Ref<GameObject>& monster : Monsters) {
        GameObject::SetActive(monster, false);
    }
}

void MonsterTriggerHelper::OnTriggerEnter2D(Collider2D* other) {
    if (isWorked || !other || !other->gameObject()->GetComponent<Player>()) {
        return;
    }
    // Set before the routine starts, so a second entry during the staggered release cannot start
    // another.
    isWorked = true;
    StartRoutine(ReleaseCo());
}

Routine MonsterTriggerHelper::ReleaseCo() {
    for (const Ref<GameObject>& monster : Monsters) {
        GameObject::SetActive(monster, true);
    }
    // The loop pauses between bodies, so it walks a local copy that changes to rigidbodyObjs
    // cannot disturb. Three bodies at a 0.1 second delay are let go at about 0, 0.1 and 0.2
    // seconds.
    const std::vector<Ref<Rigidbody2D>> bodies = rigidbodyObjs;
    for (const Ref<Rigidbody2D>& body : bodies) {
        if (!body) {
            continue;
        }
        body->SetIsKinematic(false);
        co_await WaitForSeconds(delayActiveRigidbody);
    }
}

DF_REGISTER_COMPONENT(MonsterTriggerHelper);

}  // namespace df

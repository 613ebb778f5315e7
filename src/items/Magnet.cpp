/*
 * Follows the hero and marks coins for pulling: ActiveMagnet starts a timed routine that raises
 * isWorking, the trigger callback gives Star components to coins while that flag is up, and Star
 * does the moving.
 */
#include "items/Magnet.h"

#include "items/Star.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

void Magnet::Reflect(Reflector<Magnet>& r) {
    r.Field("icon", &Magnet::icon);
    r.Operation("ActiveMagnet", &Magnet::ActiveMagnet);
}

void Magnet::Awake() {
    Instance = this;
    ShowIcon(false);
}

void Magnet::FixedUpdate() {
    FollowHero();
}

// Repeats the physics-step follow after the frame's updates, picking up movement made there.
void Magnet::LateUpdate() {
    FollowHero();
}

void Magnet::OnTriggerStay2D(Collider2D* other) {
    if (!isWorking || !other) {
        return;
    }
    GameObject* o = other->gameObject();
    if (o->CompareTag("Coin")) {
        o->AddComponent<Star>();
    }
}

void Magnet::ActiveMagnet(float timeUse) {
    // Ends the earlier run first, or its pending finish would cut this one short: uses of 10
    // seconds at 0 and 6 last until 16, not 10.
    StopRoutine(working_);
    working_ = StartRoutine(WorkingCo(timeUse));
}

Routine Magnet::WorkingCo(float timeUse) {
    ShowIcon(true);
    isWorking = true;
    co_await WaitForSeconds(timeUse);
    isWorking = false;
    ShowIcon(false);
}

void Magnet::ShowIcon(bool show) {
    if (icon) {
        icon->SetActive(show);
    }
}

void Magnet::FollowHero() {
    // A magnet placed inside the hero's hierarchy is carried already.
    if (transform()->parent() || !GameManager::Instance || !GameManager::Instance->Player) {
        return;
    }
    transform()->SetPosition(GameManager::Instance->Player->transform()->position());
}

DF_REGISTER_COMPONENT(Magnet);

}  // namespace df

/*
 * Polls for the hero near this object and raises a separate gate object once he may pass. WatchCo
 * drives everything: HeroInRange finds him, OpenGate settles the lock and the key, and the routine
 * then moves the gate and ends. A refusal keeps it looping for the next approach. The state that
 * outlasts the routine is isLocked and oriGatePos, so a restart through OnEnable carries on from
 * them.
 */
#include "gates/TheGate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "session/FloatingTextManager.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void TheGate::Reflect(Reflector<TheGate>& r) {
    r.Field("gate", &TheGate::gate);
    r.Field("speed", &TheGate::speed);
    r.Field("moveY", &TheGate::moveY);
    r.Field("checkingRadius", &TheGate::checkingRadius);
    r.Field("isLocked", &TheGate::isLocked);
    r.Field("buttonTrigger", &TheGate::buttonTrigger);
    r.Field("statusDoorSr", &TheGate::statusDoorSr);
    r.Field("lockedSprite", &TheGate::lockedSprite);
    r.Field("openImage", &TheGate::openImage);
    r.Field("soundOpen", &TheGate::soundOpen);
    r.Field("soundLocked", &TheGate::soundLocked);
    r.Field("soundUnlock", &TheGate::soundUnlock);
    r.Field("lockMessage", &TheGate::lockMessage);
    r.Field("unlockMessage", &TheGate::unlockMessage);
}

// The resting position must be taken before the gate moves: both the goal of the rise and the
// traced state are measured from it.
void TheGate::Awake() {
    if (gate) {
        oriGatePos = gate->transform().position();
    }
}

void TheGate::OnEnable() {
    // Stopping the old routine first keeps two watchers from moving the gate or asking for the key
    // at once.
    StopAllRoutines();
    StartRoutine(WatchCo());
}

void TheGate::Start() {
    ShowStatus();
    ShowHint(false);
}

Routine TheGate::WatchCo() {
    while (true) {
        co_await WaitForSeconds(kCheckInterval);
        if (!HeroInRange()) {
            continue;
        }
        ShowHint(true);
        if (OpenGate()) {
            ShowHint(false);
            // The lock is already settled and any key spent before this delay. If the routine is
            // stopped here, the next approach opens the gate without a key.
            co_await WaitForSeconds(kOpenDelay);
            SoundManager::PlaySfx(soundOpen);
            // The goal is measured from the resting place, not from where the gate is now, so a
            // rise that was cut short ends at the same height. With rest at y 1 and moveY 3 the
            // goal is y 4, reached in 1.5 seconds at speed 2.
            const Vector3 goal = oriGatePos + Vector3{0, moveY, 0};
            while (gate) {
                const Vector3 p = gate->transform().position();
                const Vector3 step = Vector3::MoveTowards({p.x, p.y, 0}, {goal.x, goal.y, 0},
                                                          speed * Time::deltaTime());
                gate->transform().SetPosition(step);
                if (Vector3::Distance(step, {goal.x, goal.y, 0}) < kArriveDistance) {
                    break;
                }
                co_await NextFrame{};
            }
            ShowHint(false);
            co_return;
        }
        // Refused: wait until the hero walks away, so the refusal comes once per approach.
        while (HeroInRange()) {
            co_await WaitForSeconds(kCheckInterval);
        }
        ShowHint(false);
    }
}

// The circle is centred on this object, not on gate, and counts colliders in the manager's
// playerLayer. Without a manager nobody is in range, so the gate stays as it is.
bool TheGate::HeroInRange() const {
    GameManager* manager = GameManager::Instance;
    if (!manager) {
        return false;
    }
    const Vector3 p = transform()->position();
    return Physics2D::OverlapCircle({p.x, p.y}, checkingRadius, manager->playerLayer) != nullptr;
}

bool TheGate::OpenGate() {
    if (!isLocked) {
        return true;
    }
    GameManager* manager = GameManager::Instance;
    const Vector3 p = transform()->position();
    // A missing manager is treated like a missing key.
    if (!manager || !manager->isHasKey()) {
        SoundManager::PlaySfx(soundLocked);
        if (FloatingTextManager::Instance) {
            FloatingTextManager::Instance->ShowText(lockMessage, {p.x, p.y});
        }
        return false;
    }
    // Key and lock change together, so one key opens one gate and a later call returns at the
    // first check.
    manager->SetIsHasKey(false);
    isLocked = false;
    ShowStatus();
    SoundManager::PlaySfx(soundUnlock);
    if (FloatingTextManager::Instance) {
        FloatingTextManager::Instance->ShowText(unlockMessage, {p.x, p.y});
    }
    return true;
}

void TheGate::ShowHint(bool show) {
    if (buttonTrigger) {
        buttonTrigger->SetActive(show);
    }
}

void TheGate::ShowStatus() {
    if (statusDoorSr) {
        statusDoorSr->SetSprite(isLocked ? lockedSprite : openImage);
    }
}

void TheGate::WriteTrace(nlohmann::ordered_json& entry) const {
    // The gate counts as open as soon as it has moved more than kArriveDistance, not when the rise
    // is complete. This test comes before the lock, so a moved gate is not reported as locked.
    const bool open =
        gate && (gate->transform().position() - oriGatePos).magnitude() > kArriveDistance;
    entry["state"] = open ? "open" : isLocked ? "locked" : "closed";
}

DF_REGISTER_COMPONENT(TheGate);

}  // namespace df

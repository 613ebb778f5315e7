/*
 * Runs a plank through shaking, falling and coming back. Standing on it calls Work, which starts a
 * routine that waits and then hands the plank to physics; RespawnPos undoes all of this. isWorking
 * is true from the first step until RespawnPos, so the cycle cannot start twice.
 */
#include "traps/Bridge.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "sound/SoundManager.h"

namespace df {

void Bridge::Reflect(Reflector<Bridge>& r) {
    r.Field("respawnType", &Bridge::respawnType);
    r.Field("delayRespawn", &Bridge::delayRespawn);
    r.Field("delayFalling", &Bridge::delayFalling);
    r.Field("soundBridge", &Bridge::soundBridge);
    r.Operation("Work", &Bridge::Work);
    r.Operation("RespawnPos", &Bridge::RespawnPos);
}

void Bridge::Start() {
    // RespawnPos returns the plank here, so the position must be taken before the first fall.
    oriPos = transform()->position();
}

void Bridge::Work() {
    if (isWorking) {
        return;
    }
    isWorking = true;
    SoundManager::PlaySfx(soundBridge);
    if (auto* anim = GetComponent<Animator>()) {
        anim->SetTrigger("Shake");
    }
    StartRoutine(FallCo(delayFalling));
}

Routine Bridge::FallCo(float delay) {
    co_await WaitForSeconds(delay);
    // A body that is no longer kinematic is moved by physics, and with its box off the plank
    // neither carries anyone nor lands on anything through that box.
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetIsKinematic(false);
    }
    if (auto* box = GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    // With the default delays of 0.5 and 1, the plank is back 1.5 seconds after the step. A
    // PlayerDead plank schedules nothing here and stays down until RespawnPos is called.
    if (respawnType == RespawnType::AfterTime) {
        Invoke("RespawnPos", &Bridge::RespawnPos, delayRespawn);
    }
}

void Bridge::RespawnPos() {
    transform()->SetPosition(oriPos);
    transform()->SetRotation(Quaternion::identity());
    if (auto* box = GetComponent<BoxCollider2D>()) {
        box->SetEnabled(true);
    }
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetIsKinematic(true);
        // The speed gained in the fall is cleared, or the body could drift away from the restored
        // position.
        body->SetVelocity(Vector2::zero());
        body->SetAngularVelocity(0);
    }
    isWorking = false;
    if (auto* anim = GetComponent<Animator>()) {
        anim->SetTrigger("reset");
    }
}

DF_REGISTER_COMPONENT(Bridge);

}  // namespace df

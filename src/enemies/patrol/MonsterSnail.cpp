/*
 * Puts the enemy in its shell when one hit is left and brings it back later with full hits.
 * HitEvent picks between hiding and dying after the base class has processed the hit; hiding
 * starts BackToAliveCo, a timed routine that ends by refilling currentHitLeft. Dead cancels that
 * routine and launches the body, and OnRespawn undoes what those two left on the animator and
 * controller.
 */
#include "enemies/patrol/MonsterSnail.h"

#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "sound/SoundManager.h"

namespace df {

void MonsterSnail::Reflect(Reflector<MonsterSnail>& r) {
    r.Base<EnemyAI>();
    r.Field("anim", &MonsterSnail::anim);
    r.Field("timeBackToAlive", &MonsterSnail::timeBackToAlive);
}

void MonsterSnail::Start() {
    EnemyAI::Start();
    healthType = HealthType::HitToKill;
    if (!anim) {
        anim = GetComponent<Animator>();
    }
}

void MonsterSnail::HitEvent() {
    EnemyAI::HitEvent();
    if (currentHitLeft == 1) {
        if (anim) {
            anim->SetBool("hit", true);
        }
        isPlaying = false;
        SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
        if (HurtEffect) {
            Engine::Current().Instantiate(*HurtEffect, transform()->position(),
                                          transform()->rotation());
        }
        StartRoutine(BackToAliveCo(timeBackToAlive));
    } else if (isDead) {
        Dead();
    }
}

Routine MonsterSnail::BackToAliveCo(float time) {
    isSocking = true;
    // With timeBackToAlive at 3 this waits 2 seconds, shakes, then waits the last 1, so the shake
    // falls inside the total time.
    co_await WaitForSeconds{time - kShakeLead};
    if (anim) {
        anim->SetTrigger("shake");
    }
    co_await WaitForSeconds{kShakeLead};
    if (anim) {
        anim->SetBool("hit", false);
    }
    isSocking = false;
    currentHitLeft = maxHitToKill;
}

void MonsterSnail::Dead() {
    // Must come first: a pending BackToAliveCo would otherwise refill the hits of a dead enemy.
    StopAllRoutines();
    EnemyAI::Dead();
    velocity = Vector3(0, kDeathLaunchSpeed, 0);
    if (controller) {
        controller->HandlePhysic = false;
    }
}

void MonsterSnail::OnRespawn() {
    if (anim) {
        anim->SetBool("hit", false);
    }
    if (controller) {
        controller->HandlePhysic = true;
    }
}

DF_REGISTER_COMPONENT(MonsterSnail);

}  // namespace df

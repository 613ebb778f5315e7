/*
 * Runs a standing boss from its first frame to its removal. Start caches components and attaches a
 * health bar, Update turns the boss toward the hero, and Play starts one endless Attack routine
 * that only fires an animation trigger; ThrowStone creates the stone as a separate operation.
 * TakeDamage either flashes the boss or, on a fatal hit, stops the routines and hands over to
 * BossDeath. isDead is the shared guard that ends turning, throwing and further damage.
 */
#include "enemies/bosses/BOSS_2.h"

#include <cmath>

#include "enemies/HealthBarEnemyNew.h"
#include "enemies/bosses/BossDeath.h"
#include "enemies/bosses/BossFlash.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void BOSS_2::Reflect(Reflector<BOSS_2>& r) {
    r.Field("isBoss", &BOSS_2::isBoss);
    r.Field("health", &BOSS_2::health);
    r.Field("deadSound", &BOSS_2::deadSound);
    r.Field("throwSound", &BOSS_2::throwSound);
    r.Field("hurtSound", &BOSS_2::hurtSound);
    r.Field("healthBarOffset", &BOSS_2::healthBarOffset);
    r.Field("deadFX", &BOSS_2::deadFX);
    r.Field("Stone", &BOSS_2::Stone);
    r.Field("attackPoint", &BOSS_2::attackPoint);
    r.Field("MinAttackTime", &BOSS_2::MinAttackTime);
    r.Field("MaxAttackTime", &BOSS_2::MaxAttackTime);
    r.Field("blinking", &BOSS_2::blinking);
    r.Field("characterImage", &BOSS_2::characterImage);
    r.Operation("Play", &BOSS_2::Play);
    r.Operation("ThrowStone", &BOSS_2::ThrowStone);
    r.Operation("DisableBoss", &BOSS_2::DisableBoss);
}

void BOSS_2::Start() {
    rig = GetComponent<Rigidbody2D>();
    anim = GetComponent<Animator>();
    currentHealth = health;
    // Without the template, or without the component on its copy, the boss fights on with no bar;
    // TakeDamage checks healthBar for that reason.
    if (const GameObject* bar = Resources::LoadTemplate(kHealthBarPath)) {
        const Vector3 offset(healthBarOffset.x, healthBarOffset.y, 0);
        GameObject* copy = Engine::Current().Instantiate(*bar, offset, Quaternion::identity());
        healthBar = copy->GetComponent<HealthBarEnemyNew>();
        if (healthBar) {
            healthBar->Init(transform(), offset);
        }
    }
}

void BOSS_2::Update() {
    const Player* hero = GameManager::HeroOrNull();
    if (isDead || !hero) {
        return;
    }
    // A positive scale faces left, the way the picture is drawn.
    Vector3 scale = transform()->localScale();
    const bool heroOnLeft = transform()->position().x > hero->transform()->position().x;
    // Taking abs first drops the sign of the last turn and keeps the size: -1.5 becomes 1.5 for a
    // hero on the left and stays -1.5 for one on the right. Equal x counts as right.
    scale.x = std::abs(scale.x) * (heroOnLeft ? 1.0f : -1.0f);
    transform()->SetLocalScale(scale);
}

void BOSS_2::Play() {
    // A second call would run a second attack loop beside the first.
    if (isPlaying_ || isDead) {
        return;
    }
    isPlaying_ = true;
    StartRoutine(Attack(Random::Range(MinAttackTime, MaxAttackTime)));
}

Routine BOSS_2::Attack(float delay) {
    // One routine loops rather than each starting the next, so nothing piles up.
    for (;;) {
        if (anim) {
            anim->SetTrigger("Attack");
        }
        // The first trigger fires at once and the pause follows it. With bounds of 2 and 4, the
        // next comes 2 to 4 seconds later, or once the game is in Playing again if that takes
        // longer.
        co_await WaitForSeconds(delay);
        co_await WaitUntil([] {
            return GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
        });
        delay = Random::Range(MinAttackTime, MaxAttackTime);
    }
}

// Attack does not call this; it is reached through the operation registered in Reflect. The stone
// starts at attackPoint, or at the boss itself when none is set.
void BOSS_2::ThrowStone() {
    if (isDead) {
        return;
    }
    SoundManager::PlaySfx(throwSound);
    if (Stone) {
        const Vector3 at =
            attackPoint ? attackPoint->transform().position() : transform()->position();
        Engine::Current().Instantiate(*Stone, at, Quaternion::identity());
    }
}

void BOSS_2::TakeDamage(int damage, Vector2 /*force*/, GameObject* /*instigator*/,
                        Vector3 /*hitPoint*/) {
    if (isDead) {
        return;
    }
    currentHealth -= damage;
    isDead = currentHealth < 1;
    if (healthBar) {
        // The casts matter: 380 of 500 gives 0.76, where integer division would give 0.
        healthBar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
    }
    if (!isDead) {
        StartRoutine(BlinkEffecrCo());
        SoundManager::PlaySfx(hurtSound);
        return;
    }
    // Ends the attack loop and a flash still running. That flash can no longer switch itself off,
    // so Begin does it.
    StopAllRoutines();
    BossDeath::Begin(*gameObject(), characterImage.get(), anim.get(), deadSound);
    if (rig) {
        // Begin has disabled the box and circle colliders, so the body is made kinematic and
        // stopped to keep it from falling or sliding.
        rig->SetIsKinematic(true);
        rig->SetVelocity(Vector2::zero());
    }
    // Only a boss that is not the level's is removed; for the level's boss the win is reported and
    // the body stays.
    if (!BossDeath::WinOrDrop(*gameObject(), isBoss)) {
        Invoke("DisableBoss", &BOSS_2::DisableBoss, BossDeath::kRemoveDelay);
    }
}

void BOSS_2::DisableBoss() {
    BossDeath::Remove(*gameObject(), deadFX.get());
}

Routine BOSS_2::BlinkEffecrCo() {
    return BossFlash::Play(characterImage, blinking, &isBlinking);
}

void BOSS_2::WriteTrace(nlohmann::ordered_json& entry) const {
    // Its picture faces left at a positive scale.
    entry["facing"] = transform()->localScale().x > 0 ? -1 : 1;
    entry["state"] = isDead ? "dead" : (isPlaying_ ? "attacking" : "idle");
    entry["effect"] = nullptr;
    entry["health"] = currentHealth;
    entry["maxHealth"] = health;
}

DF_REGISTER_COMPONENT(BOSS_2);

}  // namespace df

/*
 * Runs the cycle of an enemy that shows itself, throws and hides. Update looks for a target and
 * starts AttacktingCo, which works the animator and the collider through timed waits, while the
 * projectile itself is made in AnimThrow, reached by name through Reflect. isAttacking keeps a
 * second cycle from starting, and isDead shuts out detection, throws and further hits. Start has
 * to run first, since it fetches the components and fills currentHealth.
 */
#include "enemies/special/EnemyHitAndHide.h"

#include "enemies/CheckTargetHelper.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/special/CreatureDeath.h"
#include "enemies/special/CreatureHealth.h"
#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "player/Player.h"
#include "player/Projectile.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void EnemyHitAndHide::Reflect(Reflector<EnemyHitAndHide>& r) {
    r.Field("dieBehavior", &EnemyHitAndHide::dieBehavior);
    r.Field("showRandomMin", &EnemyHitAndHide::showRandomMin);
    r.Field("showRandomMax", &EnemyHitAndHide::showRandomMax);
    r.Field("projectile", &EnemyHitAndHide::projectile);
    r.Field("throwPoint", &EnemyHitAndHide::throwPoint);
    r.Field("DestroyEffect", &EnemyHitAndHide::DestroyEffect);
    r.Field("health", &EnemyHitAndHide::health);
    r.Field("healthBarOffset", &EnemyHitAndHide::healthBarOffset);
    r.Field("soundHit", &EnemyHitAndHide::soundHit);
    r.Field("soundDead", &EnemyHitAndHide::soundDead);
    r.Field("soundThrow", &EnemyHitAndHide::soundThrow);
    r.Operation("AnimThrow", &EnemyHitAndHide::AnimThrow);
    r.Operation("DestroyObject", &EnemyHitAndHide::DestroyObject);
}

// A routine cut short does not reach its last line, where the flag is cleared; without this reset
// Update would start no further attack.
void EnemyHitAndHide::OnEnable() {
    isAttacking = false;
}

void EnemyHitAndHide::Start() {
    controller = GetComponent<Controller2D>();
    checkTargetHelper = GetComponent<CheckTargetHelper>();
    anim = GetComponent<Animator>();
    col = GetComponent<Collider2D>();
    currentHealth = health;
    // It starts hidden, so the collider stays off until AttacktingCo turns it on.
    if (col) {
        col->SetEnabled(false);
    }
    healthBar = CreatureHealth::CreateBar(transform(), healthBarOffset);
}

// Yaw counts as right within 90 degrees of 0 or of 360, so a slight negative turn stored as 350
// still passes (350 - 360 = -10), while 180 fails both tests and means left.
bool EnemyHitAndHide::FacingRight() const {
    const float yaw = transform()->eulerAngles().y;
    return Mathf::Abs(yaw) < 90.0f || Mathf::Abs(yaw - 360.0f) < 90.0f;
}

void EnemyHitAndHide::Update() {
    isDetectPlayer = !isDead && checkTargetHelper && checkTargetHelper->CheckTarget(1);
    if (isDetectPlayer && !isAttacking) {
        StartRoutine(AttacktingCo());
    }
}

// Gravity builds up in velocity and the controller carries out the move. Touching floor or ceiling
// zeroes the vertical speed; otherwise it would keep growing while the enemy stands still.
void EnemyHitAndHide::LateUpdate() {
    const float dt = Time::deltaTime();
    velocity.y -= kGravity * dt;
    if (controller) {
        controller->Move(velocity * dt, false);
        if (controller->collisions.below || controller->collisions.above) {
            velocity.y = 0;
        }
    }
}

// With the default settings one cycle shows for 0.5 s, throws for 1.5 s and hides for 1 to 2 s, so
// it lasts about 3 to 4 s and the collider is on for the first 2 s.
Routine EnemyHitAndHide::AttacktingCo() {
    isAttacking = true;
    while (!isDetectPlayer) {
        co_await WaitForSeconds{kLookAgain};
    }
    if (anim) {
        anim->SetBool("showUp", true);
    }
    if (col) {
        col->SetEnabled(true);
    }
    co_await WaitForSeconds{kShowTime};

    if (const Player* hero = GameManager::HeroOrNull()) {
        const float heroX = hero->transform()->position().x;
        const float x = transform()->position().x;
        // Turns only if the hero is behind: facing right at x = 5 with the hero at x = 3 gives yaw
        // 180. An equal x leaves the facing alone.
        if ((FacingRight() && heroX < x) || (!FacingRight() && heroX > x)) {
            transform()->SetEulerAngles(Vector3(0, FacingRight() ? 180.0f : 0.0f, 0));
        }
    }
    if (isDead) {
        co_return;
    }
    // The trigger only starts the animation; the wait below leaves time for AnimThrow before the
    // enemy hides.
    if (anim) {
        anim->SetTrigger("throw");
    }
    co_await WaitForSeconds{kThrowTime};

    if (anim) {
        anim->SetBool("showUp", false);
    }
    if (col) {
        col->SetEnabled(false);
    }
    co_await WaitForSeconds{Random::Range(showRandomMin, showRandomMax)};
    isAttacking = false;
}

void EnemyHitAndHide::AnimThrow() {
    if (isDead || !projectile) {
        return;
    }
    SoundManager::PlaySfx(soundThrow);
    const Vector3 from = throwPoint ? throwPoint->transform().position() : transform()->position();
    GameObject* copy = Engine::Current().Instantiate(*projectile, from, Quaternion::identity());
    auto* shot = copy->GetComponent<Projectile>();
    const Player* hero = GameManager::HeroOrNull();
    if (!shot || !hero) {
        return;
    }
    // The aim is taken at the moment of the throw and is not normalized: from (5, 1) to a hero at
    // (2, 2) the projectile gets (-3, 1).
    const Vector3 aim = hero->centerPoint ? hero->centerPoint->transform().position()
                                          : hero->transform()->position();
    shot->Initialize(gameObject(), Vector2(aim - from), {0, 0}, false, false, -1, -1);
}

void EnemyHitAndHide::TakeDamage(int damage, Vector2 /*force*/, GameObject* /*instigator*/,
                                 Vector3 /*hitPoint*/) {
    if (isDead) {
        return;
    }
    // At 50 health, a first hit of 30 leaves 20 and plays the hit sound; a second leaves -10 and
    // goes on to the death below.
    currentHealth -= static_cast<float>(damage);
    CreatureHealth::Show(healthBar, currentHealth, health);
    if (currentHealth > 0) {
        SoundManager::PlaySfx(soundHit);
        return;
    }
    isDead = true;
    SoundManager::PlaySfx(soundDead);
    // Ends a running AttacktingCo, which could otherwise go on to switch the collider and the
    // animation of a dead enemy.
    StopAllRoutines();
    auto* body = gameObject()->AddComponent<Rigidbody2D>();
    body->SetIsKinematic(false);
    body->SetGravityScale(kFallGravityScale);
    body->SetVelocity({0, kPopUpSpeed});
    if (col) {
        col->SetEnabled(false);
    }
    CreatureDeath::Leave(*gameObject(), dieBehavior, DestroyEffect, controller.get(), velocity);
}

void EnemyHitAndHide::DestroyObject() {
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(EnemyHitAndHide);

}  // namespace df

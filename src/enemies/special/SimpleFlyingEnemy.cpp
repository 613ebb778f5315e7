/*
 * Runs a flyer's patrol, damage and death. Start turns the configured distances into fixed world
 * lines, and Update moves between them until TakeDamage brings health to zero. From then on isDead
 * sends Update down a separate branch that moves the body only for the FALLOUT behaviour. The stop
 * callbacks freeze the patrol and the animator together.
 */
#include "enemies/special/SimpleFlyingEnemy.h"

#include "enemies/HealthBarEnemyNew.h"
#include "enemies/special/CreatureDeath.h"
#include "enemies/special/CreatureHealth.h"
#include "items/EnemySpawnItem.h"
#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "pool/SpawnSystemHelper.h"
#include "sound/SoundManager.h"

namespace df {

void SimpleFlyingEnemy::Reflect(Reflector<SimpleFlyingEnemy>& r) {
    r.Field("dieBehavior", &SimpleFlyingEnemy::dieBehavior);
    r.Field("minX", &SimpleFlyingEnemy::minX);
    r.Field("maxX", &SimpleFlyingEnemy::maxX);
    r.Field("minY", &SimpleFlyingEnemy::minY);
    r.Field("maxY", &SimpleFlyingEnemy::maxY);
    r.Field("speedY", &SimpleFlyingEnemy::speedY);
    r.Field("speedX", &SimpleFlyingEnemy::speedX);
    r.Field("isMovingRight", &SimpleFlyingEnemy::isMovingRight);
    r.Field("isMovingTop", &SimpleFlyingEnemy::isMovingTop);
    r.Field("health", &SimpleFlyingEnemy::health);
    r.Field("healthBarOffset", &SimpleFlyingEnemy::healthBarOffset);
    r.Field("DestroyEffect", &SimpleFlyingEnemy::DestroyEffect);
    r.Field("soundHit", &SimpleFlyingEnemy::soundHit);
    r.Field("soundDead", &SimpleFlyingEnemy::soundDead);
    r.Operation("DestroyObject", &SimpleFlyingEnemy::DestroyObject);
    r.Operation("IOnStopMovingOn", &SimpleFlyingEnemy::IOnStopMovingOn);
    r.Operation("IOnStopMovingOff", &SimpleFlyingEnemy::IOnStopMovingOff);
}

void SimpleFlyingEnemy::Start() {
    controller = GetComponent<Controller2D>();
    const Vector3 p = transform()->position();
    // The limits are distances from the starting position: placed at x 10 with minX and maxX at 3,
    // the flyer patrols from 7 to 13.
    targetR = p.x + maxX;
    targetL = p.x - minX;
    targetT = p.y + maxY;
    targetB = p.y - minY;
    currentHealth = health;
    healthBar = CreatureHealth::CreateBar(transform(), healthBarOffset);
}

bool SimpleFlyingEnemy::FacingRight() const {
    const float yaw = transform()->eulerAngles().y;
    // Both ends of the circle count as right: a yaw of 350 is only 10 away from 360, while 180 is
    // 180 away from either end and reads as left.
    return Mathf::Abs(yaw) < 90.0f || Mathf::Abs(yaw - 360.0f) < 90.0f;
}

void SimpleFlyingEnemy::Update() {
    const float dt = Time::deltaTime();
    // Checked ahead of isStop, so a falling body keeps falling while living flyers are stopped.
    if (isDead) {
        if (dieBehavior == DIEBEHAVIOR::FALLOUT && controller) {
            velocity.y -= kFalloutGravity * dt;
            controller->Move(velocity * dt, false);
        }
        return;
    }
    if (!isPlaying || isStop) {
        return;
    }
    Vector3 p = transform()->position();
    if (isMovingRight) {
        p.x += speedX * dt;
        if (p.x >= targetR) {
            isMovingRight = false;
        }
    } else {
        p.x -= speedX * dt;
        if (p.x <= targetL) {
            isMovingRight = true;
        }
    }
    // Compared after the limits above, so a flyer that has just reached a line turns around in the
    // same frame.
    if (FacingRight() != isMovingRight) {
        transform()->SetEulerAngles(Vector3(0, FacingRight() ? 180.0f : 0.0f, 0));
    }
    const float target = isMovingTop ? targetT : targetB;
    // Covers a share of the remaining gap: with 6 to go, speedY 3 and a frame of 0.02 s it moves
    // 0.36. The cap of 1 keeps a long frame from overshooting the line.
    const float y = p.y + (target - p.y) * Mathf::Min(1.0f, speedY * dt);
    // Easing slows as the gap shrinks, so the turn comes within a margin instead of waiting for an
    // exact match.
    if (Mathf::Abs(y - target) < kTurnMargin) {
        isMovingTop = !isMovingTop;
    }
    transform()->SetPosition(Vector3(p.x, y, 0));
    CreatureHealth::MirrorWith(healthBar, transform());
}

void SimpleFlyingEnemy::TakeDamage(int damage, Vector2 /*force*/, GameObject* /*instigator*/,
                                   Vector3 /*hitPoint*/) {
    // Later hits on a dead flyer must not drop its items or run its death a second time.
    if (isDead) {
        return;
    }
    currentHealth -= damage;
    CreatureHealth::Show(healthBar, static_cast<float>(currentHealth), static_cast<float>(health));
    // Zero counts as dead, and the count is not clamped: 10 left and a hit of 25 gives -15.
    if (currentHealth > 0) {
        SoundManager::PlaySfx(soundHit);
        return;
    }
    // Its touch goes with its body: a dead flyer hurts no one.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
        c->SetEnabled(false);
    }
    isPlaying = false;
    isDead = true;
    SoundManager::PlaySfx(soundDead);
    if (auto* drops = GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }
    CreatureDeath::Leave(*gameObject(), dieBehavior, DestroyEffect, controller.get(), velocity);
}

void SimpleFlyingEnemy::DestroyObject() {
    Engine::Current().Destroy(gameObject());
}

void SimpleFlyingEnemy::IOnStopMovingOn() {
    if (auto* anim = GetComponent<Animator>()) {
        anim->SetEnabled(false);
    }
    isStop = true;
}

void SimpleFlyingEnemy::IOnStopMovingOff() {
    if (auto* anim = GetComponent<Animator>()) {
        anim->SetEnabled(true);
    }
    isStop = false;
}

DF_REGISTER_COMPONENT(SimpleFlyingEnemy);

}  // namespace df

/*
 * Moves a spider between two fixed points, draws its thread and handles its death. Start turns the
 * local offsets into world points, and MovingCo then travels between them without end until
 * OnDisable or death stops it. An automatic spider starts MovingCo from Start or on its return in
 * OnEnable; a detecting one starts it from Update, with isMoving preventing a second run.
 */
#include "enemies/special/EnemySpider.h"

#include <algorithm>

#include "enemies/CheckTargetHelper.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/special/CreatureHealth.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "sound/SoundManager.h"

namespace df {

void EnemySpider::Reflect(Reflector<EnemySpider>& r) {
    r.Field("attackType", &EnemySpider::attackType);
    r.Field("speedDown", &EnemySpider::speedDown);
    r.Field("speedUp", &EnemySpider::speedUp);
    r.Field("waitAtBottom", &EnemySpider::waitAtBottom);
    r.Field("waitAtTop", &EnemySpider::waitAtTop);
    r.Field("health", &EnemySpider::health);
    r.Field("healthBarOffset", &EnemySpider::healthBarOffset);
    r.Field("localUpPoint", &EnemySpider::localUpPoint);
    r.Field("localDownPoint", &EnemySpider::localDownPoint);
    r.Field("soundAttack", &EnemySpider::soundAttack);
    r.Field("soundHit", &EnemySpider::soundHit);
    r.Field("soundDie", &EnemySpider::soundDie);
    r.Field("lineRen", &EnemySpider::lineRen);
}

void EnemySpider::MoveTo(Vector2 p) {
    transform()->SetPosition(Vector3(p.x, p.y, 0));
}

void EnemySpider::OnEnable() {
    // A spider that comes back starts at the top of its thread.
    if (upPoint.sqrMagnitude() >= 1e-10f) {
        MoveTo(upPoint);
        // Its cycle stopped when it went away; left stopped, an automatic one would hang
        // at the top for good.
        if (attackType == AttackType::Auto && !isDead) {
            StartRoutine(MovingCo());
        }
    }
}

void EnemySpider::Start() {
    currentHealth = health;
    // The points are fixed in world space once: from (10, 5) the default offsets give an upper
    // point of (10, 5) and a lower one of (10, 2).
    const Vector2 start = transform()->position();
    upPoint = start + localUpPoint;
    downPoint = start + localDownPoint;
    if (!lineRen) {
        lineRen = GetComponent<LineRenderer>();
    }
    if (attackType == AttackType::Auto) {
        StartRoutine(MovingCo());
    }
    healthBar = CreatureHealth::CreateBar(transform(), healthBarOffset);
    if (attackType == AttackType::DetectPlayer) {
        checkTargetHelper = GetComponent<CheckTargetHelper>();
    }
}

// p is the share of the way covered, so the speeds are trips per second whatever the distance: 5
// takes 0.2 s down and 2 takes 0.5 s up. Both must be above zero, or p would not reach 1 and the
// loop would not end.
Routine EnemySpider::MovingCo() {
    isMoving = true;
    SoundManager::PlaySfx(soundAttack);
    while (true) {
        for (float p = 0; p < 1;) {
            p += Time::deltaTime() * speedDown;
            // The clamp makes the last step land exactly on the end point: p = 0.95 plus 0.08
            // gives 1.03, which is used as 1.
            MoveTo(upPoint + (downPoint - upPoint) * std::clamp(p, 0.0f, 1.0f));
            co_await NextFrame{};
        }
        co_await WaitForSeconds{waitAtBottom};
        for (float p = 0; p < 1;) {
            p += Time::deltaTime() * speedUp;
            MoveTo(downPoint + (upPoint - downPoint) * std::clamp(p, 0.0f, 1.0f));
            co_await NextFrame{};
        }
        co_await WaitForSeconds{waitAtTop};
        SoundManager::PlaySfx(soundAttack);
    }
}

// The thread is drawn after the move of this frame, so it always reaches the spider.
void EnemySpider::LateUpdate() {
    if (lineRen) {
        if (isDead) {
            lineRen->SetPositionCount(0);
        } else {
            lineRen->SetPositions({Vector3(upPoint.x, upPoint.y, 0), transform()->position()});
        }
    }
}

// One sighting is enough: MovingCo sets isMoving and does not clear it, so the target is not
// checked again until OnDisable resets the flag.
void EnemySpider::Update() {
    if (attackType == AttackType::DetectPlayer && !isMoving && !isDead && checkTargetHelper &&
        checkTargetHelper->CheckTarget(1)) {
        StartRoutine(MovingCo());
    }
}

// Resetting isMoving lets a detecting spider start again on a new sighting after it returns.
void EnemySpider::OnDisable() {
    StopAllRoutines();
    isMoving = false;
}

void EnemySpider::TakeDamage(int damage, Vector2 /*force*/, GameObject* /*instigator*/,
                             Vector3 /*hitPoint*/) {
    if (isDead) {
        return;
    }
    currentHealth -= static_cast<float>(damage);
    CreatureHealth::Show(healthBar, currentHealth, health);
    if (currentHealth > 0) {
        SoundManager::PlaySfx(soundHit);
        return;
    }
    isDead = true;
    // MovingCo sets the position directly, so it has to stop before the rigid body can take over
    // the fall.
    StopAllRoutines();
    auto* body = gameObject()->AddComponent<Rigidbody2D>();
    body->SetIsKinematic(false);
    body->SetGravityScale(kFallGravityScale);
    body->SetVelocity({0, kPopUpSpeed});
    if (lineRen) {
        lineRen->SetPositionCount(0);
    }
    // The removal is delayed so that the pop-up and the fall can be seen.
    Engine::Current().Destroy(gameObject(), kRemoveDelay);
    // Its touch goes with it: a falling spider hurts no one.
    for (auto* box : gameObject()->GetComponentsInChildren<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    for (auto* circle : gameObject()->GetComponentsInChildren<CircleCollider2D>()) {
        circle->SetEnabled(false);
    }
    SoundManager::PlaySfx(soundDie);
    // With the component off, its Update and LateUpdate stop; the thread was already emptied
    // above, and the body falls on without them.
    SetEnabled(false);
}

DF_REGISTER_COMPONENT(EnemySpider);

}  // namespace df

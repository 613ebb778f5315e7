/*
 * Runs one walking enemy from its start to its death. Update takes the decisions: it counts down
 * to the next attack, lets Patrol note when to turn, and calls DoAttack. LateUpdate then turns the
 * resulting flags into movement through the controller. Shots and spawned copies take two steps,
 * since DoAttack only triggers an animation and AnimFire or AnimSpawn makes the object. Damage
 * enters through TakeDamage and ends in a stun or in Dead. The flags isPlaying, isStop, isSocking
 * and isWaiting tie these parts together, and both per-frame methods depend on them.
 */
#include "enemies/grounded/EnemyGrounded.h"

#include "enemies/CheckTargetHelper.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/attacks/SmartProjectileAttack.h"
#include "items/Block.h"
#include "items/EnemySpawnItem.h"
#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "player/Player.h"
#include "player/Projectile.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

namespace {

constexpr float kFacingLeftYaw = 180;
// The path mover lives in a folder above this one; it is found by its class name.
constexpr const char* kPathMoverClass = "SimplePathedMoving";

// False when there is no hero at all, so callers need no null check of their own.
bool HeroPlaying() {
    const Player* hero = GameManager::HeroOrNull();
    return hero && hero->isPlaying();
}

// An unset attach point falls back to the enemy's own position, so the points are optional in the
// tuning.
Vector3 PositionOf(const Ref<GameObject>& point, const Transform* fallback) {
    return point ? point->transform().position() : fallback->position();
}

}  // namespace

// Only tuning is bound here; run-time state such as currentHealth is left out and is set up in
// Start. Nothing in this class calls AnimFire or AnimSpawn directly: they are registered by name
// to serve as animation events.
void EnemyGrounded::Reflect(Reflector<EnemyGrounded>& r) {
    r.Field("gravity", &EnemyGrounded::gravity);
    r.Field("moveSpeed", &EnemyGrounded::moveSpeed);
    r.Field("waitingTurn", &EnemyGrounded::waitingTurn);
    r.Field("sockingTime", &EnemyGrounded::sockingTime);
    r.Field("BonusItem", &EnemyGrounded::BonusItem);
    r.Field("HurtEffect", &EnemyGrounded::HurtEffect);
    r.Field("DestroyEffect", &EnemyGrounded::DestroyEffect);
    r.Field("canBeFallDown", &EnemyGrounded::canBeFallDown);
    r.Field("dieBehavior", &EnemyGrounded::dieBehavior);
    r.Field("health", &EnemyGrounded::health);
    r.Field("healthBarOffset", &EnemyGrounded::healthBarOffset);
    r.Field("doPatrol", &EnemyGrounded::doPatrol);
    r.Field("localLimitLeft", &EnemyGrounded::localLimitLeft);
    r.Field("localLimitRight", &EnemyGrounded::localLimitRight);
    r.Field("attackType", &EnemyGrounded::attackType);
    r.Field("attackOnStart", &EnemyGrounded::attackOnStart);
    r.Field("checkTargetHelper", &EnemyGrounded::checkTargetHelper);
    r.Field("attackRate", &EnemyGrounded::attackRate);
    r.Field("meleePoint", &EnemyGrounded::meleePoint);
    r.Field("meleeAttackZone", &EnemyGrounded::meleeAttackZone);
    r.Field("meleeAttackCheckPlayer", &EnemyGrounded::meleeAttackCheckPlayer);
    r.Field("meleeDamage", &EnemyGrounded::meleeDamage);
    r.Field("rangePoint", &EnemyGrounded::rangePoint);
    r.Field("rangeprojectile", &EnemyGrounded::rangeprojectile);
    r.Field("bulletDamage", &EnemyGrounded::bulletDamage);
    r.Field("bulletSpeed", &EnemyGrounded::bulletSpeed);
    r.Field("angleThrow", &EnemyGrounded::angleThrow);
    r.Field("throwForce", &EnemyGrounded::throwForce);
    r.Field("throwPosition", &EnemyGrounded::throwPosition);
    r.Field("_Grenade", &EnemyGrounded::_Grenade);
    r.Field("spawnPoint", &EnemyGrounded::spawnPoint);
    r.Field("spawnObj", &EnemyGrounded::spawnObj);
    r.Field("maxSpawnActive", &EnemyGrounded::maxSpawnActive);
    r.Field("soundRangAttack", &EnemyGrounded::soundRangAttack);
    r.Field("soundSpawnttack", &EnemyGrounded::soundSpawnttack);
    r.Field("hurtSound", &EnemyGrounded::hurtSound);
    r.Field("hurtSoundVolume", &EnemyGrounded::hurtSoundVolume);
    r.Field("deadSound", &EnemyGrounded::deadSound);
    r.Field("deadSoundVolume", &EnemyGrounded::deadSoundVolume);
    r.Operation("AnimFire", &EnemyGrounded::AnimFire);
    r.Operation("AnimSpawn", &EnemyGrounded::AnimSpawn);
    r.Operation("Flip", &EnemyGrounded::Flip);
    r.Operation("IOnStopMovingOn", &EnemyGrounded::IOnStopMovingOn);
    r.Operation("IOnStopMovingOff", &EnemyGrounded::IOnStopMovingOff);
}

void EnemyGrounded::Start() {
    controller = GetComponent<Controller2D>();
    anim = GetComponent<Animator>();
    if (!checkTargetHelper) {
        checkTargetHelper = GetComponent<CheckTargetHelper>();
    }
    if (attackType == WeaponsType::FireProjectileObj) {
        smartProjectile = GetComponent<SmartProjectileAttack>();
    }

    currentHealth = health;
    if (const GameObject* bar = Resources::LoadTemplate(Enemy::kHealthBarPath)) {
        GameObject* copy =
            Engine::Current().Instantiate(*bar, transform()->position(), Quaternion::identity());
        healthBar = copy->GetComponent<HealthBarEnemyNew>();
        if (healthBar) {
            healthBar->Init(transform(), Vector3(healthBarOffset.x, healthBarOffset.y, 0));
        }
    }

    // Taken from the placed rotation, so that _direction and the yaw agree from the start; Flip
    // later changes both together.
    _direction = isFacingRight() ? Vector2(1, 0) : Vector2(-1, 0);
    // Starting with a full counter makes the first attack wait one whole attackRate, 2 seconds by
    // default.
    attackRateCounter = attackRate;
    // The limits are fixed in world units here, once. An enemy starting at x = 10 with both local
    // limits at 3 patrols from 7 to 13, wherever it is moved later.
    const float startX = transform()->position().x;
    limitLeft = startX - localLimitLeft;
    limitRight = startX + localLimitRight;
    isPlaying = true;
    isSocking = false;
    StartRoutine(FirstFrameCo());
}

Routine EnemyGrounded::FirstFrameCo() {
    co_await WaitForEndOfFrame{};
    if (controller) {
        controller->collisions.faceDir = -1;
    }
}

void EnemyGrounded::Update() {
    // Nothing below runs during a melee attack, after death or while stopped, so the attack
    // counter stands still then too.
    if (!isPlaying || isStop) {
        return;
    }
    if (anim) {
        anim->SetFloat("speed", Mathf::Abs(velocity.x));
    }
    if (healthBar) {
        // The bar mirrors with its owner; depth 0 keeps it flat.
        Transform& bar = healthBar->gameObject()->transform();
        const Vector3 s = bar.localScale();
        bar.SetLocalScale(
            Vector3(Mathf::Abs(s.x) * Mathf::Sign(transform()->lossyScale().x), s.y, 0));
    }
    // Counts down before the stun check, so an enemy recovers its attack while it is stunned.
    attackRateCounter -= Time::deltaTime();

    if (isSocking || !HeroPlaying()) {
        velocity.x = 0;
        return;
    }
    Patrol();

    // With attackOnStart the sensor is not asked and isDetectingPlayer is left alone, so such an
    // enemy keeps walking while it attacks. Otherwise a sighting also makes LateUpdate hold it
    // still.
    if (attackOnStart) {
        DoAttack();
    } else if (attackType != WeaponsType::None && !isSocking) {
        isDetectingPlayer = checkTargetHelper && checkTargetHelper->CheckTarget(
                                                     static_cast<int>(_direction.x)) != nullptr;
        if (isDetectingPlayer) {
            DoAttack();
        }
    }
}

void EnemyGrounded::Patrol() {
    // A standing enemy keeps the facing it was placed with: with nothing to walk it has no
    // end of a patrol to turn at.
    if (moveSpeed == 0) {
        return;
    }
    // The pause is timed here and LateUpdate keeps the enemy standing meanwhile. The turn comes
    // only once the pause is over, and the other tests are skipped until then so that they cannot
    // restart it.
    if (isWaiting) {
        waitingTime += Time::deltaTime();
        if (waitingTime >= waitingTurn) {
            isWaiting = false;
            waitingTime = 0;
            Flip();
        }
        return;
    }
    if (!controller) {
        return;
    }
    const CollisionInfo& hits = controller->collisions;
    const float x = transform()->position().x;
    // Walls are tested on the side the enemy faces, so one touched from behind does not turn it.
    if (_direction.x > 0 ? hits.right : hits.left) {
        isWaiting = true;
    } else if (!canBeFallDown && hits.below && !controller->isGrounedAhead(velocity.x > 0)) {
        isWaiting = true;
    } else if (doPatrol &&
               ((velocity.x > 0 && x > limitRight) || (velocity.x < 0 && x < limitLeft))) {
        isWaiting = true;
    }
}

// Starts the attack when the counter has run out, then refills it. The two cases that return early
// leave the counter expired, so they are tried again on the next call.
void EnemyGrounded::DoAttack() {
    if (attackRateCounter > 0) {
        return;
    }
    switch (attackType) {
        case WeaponsType::Melee:
            StartRoutine(MeleeAttackCo(meleeAttackCheckPlayer));
            break;
        case WeaponsType::Fire:
            AnimSetTrigger("throw");
            break;
        case WeaponsType::Throw:
            ThrowGrenade();
            break;
        case WeaponsType::FireProjectileObj:
            // The cannon keeps its own reload time.
            if (smartProjectile) {
                smartProjectile->Shoot(nullptr);
            }
            return;
        case WeaponsType::Spawn:
            if (!SpawnObject()) {
                return;
            }
            break;
        case WeaponsType::None:
            break;
    }
    attackRateCounter = attackRate;
}

// Holds the enemy still by clearing isPlaying, waits for the blow to land, then strikes. After
// damaging a target it stays held for another attackRate, during which the counter does not run.
// With the defaults and no stun, the next attack comes about 0.1 + 2 + 2 = 4.1 seconds after a
// hit, but about 2.1 after a miss.
Routine EnemyGrounded::MeleeAttackCo(float delay) {
    AnimSetTrigger("attack");
    isPlaying = false;
    co_await WaitForSeconds{delay};
    // A hit taken during the wind-up cancels the blow. isPlaying must be given back on this path
    // too, or the enemy would stay frozen.
    if (isSocking) {
        isPlaying = true;
        co_return;
    }
    const Vector3 at = PositionOf(meleePoint, transform());
    const LayerMask targets =
        GameManager::Instance ? GameManager::Instance->playerLayer : LayerMask();
    // A cast of zero distance is an overlap test: it finds a target within meleeAttackZone of the
    // point.
    const RaycastHit2D hit =
        Physics2D::CircleCast({at.x, at.y}, meleeAttackZone, {0, 0}, 0, targets);
    if (hit) {
        if (auto* victim = hit.gameObject()->GetComponent<ICanTakeDamage>()) {
            victim->TakeDamage(meleeDamage, {0, 0}, gameObject(), Vector3::zero());
            co_await WaitForSeconds{attackRate};
        }
    }
    isPlaying = true;
}

void EnemyGrounded::AnimFire() {
    if (!rangeprojectile) {
        return;
    }
    // From the level's pool: a shot that ends switches itself off to be used again, so a
    // fresh copy each time would pile up for the rest of the level.
    const Vector3 at = PositionOf(rangePoint, transform());
    GameObject* shot = SpawnSystemHelper::GetNextObject(rangeprojectile.get(), false);
    const bool pooled = shot != nullptr;
    if (pooled) {
        shot->transform().SetPosition(at);
        shot->transform().SetRotation(Quaternion::identity());
    } else {
        shot = Engine::Current().Instantiate(*rangeprojectile, at, Quaternion::identity());
    }
    // Owner, direction, damage and speed are set before a pooled shot is switched on, so it does
    // not wake with values from its previous use.
    if (auto* p = shot->GetComponent<Projectile>()) {
        p->Initialize(gameObject(), _direction, {0, 0}, false, false, bulletDamage, bulletSpeed);
    }
    if (pooled) {
        shot->SetActive(true);
    }
    SoundManager::PlaySfx(soundRangAttack);
}

void EnemyGrounded::ThrowGrenade() {
    if (!_Grenade) {
        return;
    }
    GameObject* grenade = Engine::Current().Instantiate(
        *_Grenade, PositionOf(throwPosition, transform()), Quaternion::identity());
    // This enemy turns about the vertical axis, so its facing, not its scale, picks the side.
    const float angle = isFacingRight() ? angleThrow : 180 - angleThrow;
    grenade->transform().SetRotation(Quaternion::Euler(0, 0, angle));
    if (auto* body = grenade->GetComponent<Rigidbody2D>()) {
        // The grenade's own right axis is now the throw direction. With the defaults the impulse
        // is 300 * 0.02 = 6, so about (3, 5.2) to the right or (-3, 5.2) to the left.
        const Vector3 along = grenade->transform().right();
        body->AddForce(Vector2(along.x, along.y) * (throwForce * kThrowForceStep),
                       ForceMode2D::Impulse);
    }
    AnimSetTrigger("throw");
}

// Reports whether a spawn animation was started; the copy itself is made and listed by AnimSpawn.
// With a full list the answer is false even when this call erases entries, so the freed room is
// used on a later try.
bool EnemyGrounded::SpawnObject() {
    if (static_cast<int>(activeSpawnedObj.size()) < maxSpawnActive) {
        AnimSetTrigger("spawn");
        return true;
    }
    for (size_t i = 0; i < activeSpawnedObj.size(); ++i) {
        const GameObject* o = activeSpawnedObj[i].get();
        if (!o || o->isDestroying() || !o->activeInHierarchy()) {
            activeSpawnedObj.erase(activeSpawnedObj.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return false;
}

void EnemyGrounded::AnimSpawn() {
    if (!spawnObj) {
        return;
    }
    // The copy keeps the template's rotation, not the enemy's, and is listed so that SpawnObject
    // can hold the count to maxSpawnActive.
    activeSpawnedObj.emplace_back(Engine::Current().Instantiate(
        *spawnObj, PositionOf(spawnPoint, transform()), spawnObj->transform().rotation()));
    SoundManager::PlaySfx(soundSpawnttack);
}

// Moves the enemy after Update has settled its flags for the frame.
void EnemyGrounded::LateUpdate() {
    const float dt = Time::deltaTime();
    if (!isPlaying) {
        // A falling corpse is moved before isStop is looked at, so it goes on falling while others
        // are stopped. Launched upwards at 8 with a gravity of 35, it rises about 0.9 units and is
        // roughly 9.5 below its start when removed after one second.
        if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT && controller) {
            velocity.y -= kFalloutGravity * dt;
            controller->Move(velocity * dt, false);
        }
        return;
    }
    if (isStop || !GameManager::Instance || GameManager::Instance->State() != GameState::Playing) {
        return;
    }
    // No Move call is made here, so gravity does not act either: an enemy stunned or seeing the
    // hero in mid-air hangs there.
    if (isSocking || isDetectingPlayer) {
        velocity = Vector3::zero();
        return;
    }
    if (!HeroPlaying() || !controller) {
        return;
    }
    if (isWaiting) {
        velocity.x = 0;
    } else {
        // Eases towards walking speed instead of jumping to it, and more slowly in the air.
        // velocityXSmoothing is the state of the easing and must persist between frames.
        velocity.x = Mathf::SmoothDamp(
            velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
            controller->collisions.below ? kGroundSmoothTime : kAirSmoothTime, dt);
    }
    velocity.y -= gravity * dt;
    controller->Move(velocity * dt, false);
    // Without this reset gravity would add up while standing, and the enemy would drop at great
    // speed on leaving a ledge.
    if (controller->collisions.above || controller->collisions.below) {
        velocity.y = 0;
    }
}

void EnemyGrounded::TakeDamage(int damage, Vector2 force, GameObject* instigator,
                               Vector3 /*hitPoint*/) {
    // Dead must run once only, or the bonus and the drops would be made again.
    if (isDead) {
        return;
    }
    pushForce = force;
    ShowPooled(HurtEffect,
               instigator ? instigator->transform().position() : transform()->position());
    currentHealth -= static_cast<float>(damage);
    if (healthBar) {
        // 20 damage to an enemy with 50 health gives 30 / 50 = 0.6. The test keeps a maximum of
        // zero from being divided by.
        healthBar->UpdateValue(health > 0 ? currentHealth / health : 0.0f);
    }
    // A hit from a Block kills at once, whatever health is left.
    isDead = currentHealth <= 0 || (instigator && instigator->GetComponent<Block>());
    if (isDead) {
        Dead();
    } else {
        HitEvent();
    }
}

void EnemyGrounded::HitEvent() {
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    ShowPooled(HurtEffect, transform()->position());
    AnimSetTrigger("hurt");
    StartRoutine(PushBack(sockingTime));
}

Routine EnemyGrounded::PushBack(float delay) {
    // While this is set the enemy neither patrols nor attacks, and LateUpdate holds it at zero
    // velocity. The stored pushForce is not applied.
    isSocking = true;
    if (isDead) {
        Dead();
        co_return;
    }
    co_await WaitForSeconds{delay};
    velocity = Vector3::zero();
    isSocking = false;
    // Also ends the hold after a melee hit, so a stun can cut that pause short.
    isPlaying = true;
}

void EnemyGrounded::Dead() {
    isPlaying = false;
    // A melee or stun routine still waiting would set isPlaying again and bring the dead enemy
    // back to walking.
    StopAllRoutines();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    if (BonusItem) {
        Engine::Current().Instantiate(*BonusItem, transform()->position(), transform()->rotation());
    }
    AnimSetTrigger("die");
    velocity.x = 0;
    if (auto* box = GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    if (auto* drops = GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }
    switch (dieBehavior) {
        case DIEBEHAVIOR::BLOWUP:
            ShowPooled(DestroyEffect, transform()->position() + Vector3(0, kBlowUpLift, 0));
            Engine::Current().Destroy(gameObject());
            break;
        // The fall itself happens in LateUpdate, which needs isPlaying false, isDead true and a
        // controller.
        case DIEBEHAVIOR::FALLOUT:
            if (controller) {
                controller->HandlePhysic = false;
            }
            velocity = Vector3(0, kFalloutLaunchSpeed, 0);
            Engine::Current().Destroy(gameObject(), kRemoveDelay);
            break;
        case DIEBEHAVIOR::NORMAL:
            Engine::Current().Destroy(gameObject(), kRemoveDelay);
            break;
    }
    // Compares the exact class name, so a derived class would not match, and destroys only the
    // first one found.
    for (const auto& c : gameObject()->components()) {
        if (c->classInfo().name == kPathMoverClass) {
            Engine::Current().Destroy(c.get());
            break;
        }
    }
}

// Freezes the animation and both per-frame methods. Routines already waiting are not paused by
// this flag.
void EnemyGrounded::IOnStopMovingOn() {
    if (anim) {
        anim->SetEnabled(false);
    }
    isStop = true;
}

void EnemyGrounded::IOnStopMovingOff() {
    if (anim) {
        anim->SetEnabled(true);
    }
    isStop = false;
}

// Yaw may be read as 350 instead of -10, so closeness to 360 counts as facing right as well: 350 -
// 360 is within 90, while 180 fails both tests.
bool EnemyGrounded::isFacingRight() const {
    const float yaw = transform()->eulerAngles().y;
    return Mathf::Abs(yaw) < 90.0f || Mathf::Abs(yaw - 360.0f) < 90.0f;
}

void EnemyGrounded::Flip() {
    _direction = -_direction;
    // isFacingRight still reads the old yaw here, so the enemy is given the opposite one.
    transform()->SetEulerAngles(Vector3(0, isFacingRight() ? kFacingLeftYaw : 0, 0));
}

// Replaces the velocity outright. The next LateUpdate eases the sideways part back to walking
// speed, or clears everything if the enemy is stunned or sees the hero.
void EnemyGrounded::SetForce(float x, float y) {
    velocity = Vector3(x, y, 0);
}

void EnemyGrounded::AnimSetTrigger(const char* name) {
    if (anim) {
        anim->SetTrigger(name);
    }
}

// Shows nothing if the pool has no copy to give, unlike AnimFire, which then makes a new one.
void EnemyGrounded::ShowPooled(const Ref<GameObject>& fx, Vector3 at) const {
    if (!fx) {
        return;
    }
    if (GameObject* copy = SpawnSystemHelper::GetNextObject(fx.get(), true)) {
        copy->transform().SetPosition(at);
    }
}

void EnemyGrounded::WriteTrace(nlohmann::ordered_json& entry) const {
    entry["facing"] = isFacingRight() ? 1 : -1;
    // The first true flag wins, so a stunned enemy at a turn is reported as stunned. A melee
    // attack shows as idle, because it clears isPlaying.
    entry["state"] = isDead      ? "dead"
                     : isSocking ? "stunned"
                     : isWaiting ? "waiting"
                     : isPlaying ? "walking"
                                 : "idle";
    entry["effect"] = nullptr;
    entry["health"] = currentHealth;
    entry["maxHealth"] = health;
}

DF_REGISTER_COMPONENT(EnemyGrounded);

}  // namespace df

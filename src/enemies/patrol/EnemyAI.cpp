/*
 * Runs an enemy that walks, shoots, takes damage and dies, steered by a few shared flags. Update
 * picks the direction and fires; LateUpdate turns that direction into velocity and moves through
 * the controller. TakeDamage settles isDead first and then calls the virtual HitEvent, whose
 * PushBack routine clears isPlaying for a pause and afterwards resumes the walk or calls Dead.
 * Dead switches off colliders and removes the object in the way dieBehavior asks. A subclass that
 * overrides Start must still call this one, which finds the controller and sets isPlaying.
 */
#include "enemies/patrol/EnemyAI.h"

#include "items/Block.h"
#include "items/EnemySpawnItem.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "player/Grenade.h"
#include "player/Player.h"
#include "player/Projectile.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void EnemyAI::Reflect(Reflector<EnemyAI>& r) {
    r.Field("dieBehavior", &EnemyAI::dieBehavior);
    r.Field("gravity", &EnemyAI::gravity);
    r.Field("moveSpeed", &EnemyAI::moveSpeed);
    r.Field("ignoreCheckGroundAhead", &EnemyAI::ignoreCheckGroundAhead);
    r.Field("DestroyEffect", &EnemyAI::DestroyEffect);
    r.Field("moveFastWhenDetectPlayer", &EnemyAI::moveFastWhenDetectPlayer);
    r.Field("movingDetectPlayerDistance", &EnemyAI::movingDetectPlayerDistance);
    r.Field("moveFastMultiple", &EnemyAI::moveFastMultiple);
    r.Field("healthType", &EnemyAI::healthType);
    r.Field("maxHitToKill", &EnemyAI::maxHitToKill);
    r.Field("health", &EnemyAI::health);
    r.Field("HurtEffect", &EnemyAI::HurtEffect);
    r.Field("hurtSound", &EnemyAI::hurtSound);
    r.Field("hurtSoundVolume", &EnemyAI::hurtSoundVolume);
    r.Field("deadSound", &EnemyAI::deadSound);
    r.Field("deadSoundVolume", &EnemyAI::deadSoundVolume);
    r.Field("isUseProjectile", &EnemyAI::isUseProjectile);
    r.Field("shootableLayer", &EnemyAI::shootableLayer);
    r.Field("PointSpawn", &EnemyAI::PointSpawn);
    r.Field("projectile", &EnemyAI::projectile);
    r.Field("fireSound", &EnemyAI::fireSound);
    r.Field("fireRate", &EnemyAI::fireRate);
    r.Field("detectDistance", &EnemyAI::detectDistance);
    r.Operation("FireProjectile", &EnemyAI::FireProjectile);
    r.Operation("DestroyObject", &EnemyAI::DestroyObject);
    r.Operation("HitEvent", &EnemyAI::HitEvent);
    r.Operation("Dead", &EnemyAI::Dead);
    r.Operation("OnRespawn", &EnemyAI::OnRespawn);
}

void EnemyAI::Start() {
    controller = GetComponent<Controller2D>();
    _direction = Vector2(-1, 0);
    // The timer starts full, so the first shot comes no sooner than fireRate seconds into play.
    _fireIn = fireRate;
    currentHealth = health;
    currentHitLeft = maxHitToKill;
    isPlaying = true;
    isSocking = false;
}

void EnemyAI::Update() {
    if (GameManager::Instance && GameManager::Instance->State() == GameState::Finish) {
        SetEnabled(false);  // a won level: this frame ends as usual, then nothing more
    }
    if (!isPlaying || isSocking) {
        return;
    }
    _fireIn -= Time::deltaTime();

    if (controller) {
        const CollisionInfo& hits = controller->collisions;
        // At most one turn per frame: a wall is tested first, and a ledge only while the enemy
        // stands on something, so one in the air does not keep turning over the gap.
        if ((_direction.x > 0 && hits.right) || (_direction.x < 0 && hits.left)) {
            Flip();
        } else if (!ignoreCheckGroundAhead && hits.below &&
                   !controller->isGrounedAhead(_direction.x > 0)) {
            Flip();
        }
    }

    if (isUseProjectile) {
        const Vector3 from =
            PointSpawn ? PointSpawn->transform().position() : transform()->position();
        const RaycastHit2D hit =
            Physics2D::Raycast({from.x, from.y}, _direction, detectDistance, shootableLayer);
        // The ray reports its nearest hit, so anything else in shootableLayer between the enemy
        // and the hero holds the fire. Calling this every frame is fine, as FireProjectile checks
        // the timer itself.
        if (hit && hit.gameObject()->GetComponent<Player>()) {
            FireProjectile();
        }
    }
}

// Direction and picture are reversed together, because a positive scale has to go on meaning left.
// Speed is dropped so that the smoothing in LateUpdate does not carry the enemy on in the old
// direction.
void EnemyAI::Flip() {
    _direction = -_direction;
    velocity.x = 0;
    const Vector3 s = transform()->localScale();
    transform()->SetLocalScale(Vector3(-s.x, s.y, s.z));
}

void EnemyAI::FireProjectile() {
    if (_fireIn > 0) {
        return;
    }
    _fireIn = fireRate;
    if (!projectile || !PointSpawn) {
        return;  // the scene gave it nothing to shoot, or nowhere to shoot from
    }
    // From the level's pool: a shot that ends switches itself off to be used again, so a
    // fresh copy each time would pile up for the rest of the level.
    const Vector3 at = PointSpawn->transform().position();
    // Asked for inactive, then placed and initialized before SetActive, so a reused shot never
    // runs with its last position and direction. When the pool gives none, a new copy is made
    // instead.
    GameObject* shot = SpawnSystemHelper::GetNextObject(projectile.get(), false);
    const bool pooled = shot != nullptr;
    if (pooled) {
        shot->transform().SetPosition(at);
        shot->transform().SetRotation(Quaternion::identity());
    } else {
        shot = Engine::Current().Instantiate(*projectile, at, Quaternion::identity());
    }
    if (auto* p = shot->GetComponent<Projectile>()) {
        p->Initialize(gameObject(), _direction, {0, 0}, false, false, -1, -1);
    }
    if (pooled) {
        shot->SetActive(true);
    }
    SoundManager::PlaySfx(fireSound);
}

// Looks both ways, whichever way the enemy faces. At (10, 2) with a distance of 5 the line runs
// from (5, 2.5) to (15, 2.5), so a hero whose collider is wholly above or below that line goes
// unnoticed.
bool EnemyAI::HeroNear() const {
    const LayerMask hero = GameManager::Instance ? GameManager::Instance->playerLayer : LayerMask();
    const Vector2 p = transform()->position();
    const Vector2 lift(0, kWatchLineLift);
    return static_cast<bool>(Physics2D::Linecast(p + Vector2(-movingDetectPlayerDistance, 0) + lift,
                                                 p + Vector2(movingDetectPlayerDistance, 0) + lift,
                                                 hero));
}

void EnemyAI::LateUpdate() {
    if (!GameManager::Instance || GameManager::Instance->State() != GameState::Playing ||
        !controller) {
        return;
    }
    const float dt = Time::deltaTime();
    if (isPlaying) {
        // Walking left with the default tuning gives -1 * 3 = -3, and -6 once the hero is near.
        float target = isSocking ? 0 : _direction.x * moveSpeed;
        if (moveFastWhenDetectPlayer && HeroNear()) {
            target *= moveFastMultiple;
        }
        velocity.x = Mathf::SmoothDamp(
            velocity.x, target, velocityXSmoothing,
            controller->collisions.below ? kGroundSmoothTime : kAirSmoothTime, dt);
        velocity.y -= gravity * dt;
        controller->Move(velocity * dt, false);
        // Without this reset gravity would keep adding up while the enemy stands, and it would
        // shoot downwards at the next ledge.
        if (controller->collisions.above || controller->collisions.below) {
            velocity.y = 0;
        }
    } else if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
        // Uses the fixed fallout gravity, not the tuned field. Launched at 8 and slowed by 35 per
        // second, the body rises for about 0.23 seconds and then drops until DestroyObject removes
        // it.
        velocity.y -= kFalloutGravity * dt;
        controller->Move(velocity * dt, false);
    }
}

void EnemyAI::TakeDamage(int damage, Vector2 /*force*/, GameObject* instigator,
                         Vector3 /*hitPoint*/) {
    // Refusing hits on the dead keeps a second hit from starting the death again.
    if (healthType == HealthType::Immortal || isDead) {
        return;
    }
    // Every damage source names itself; one that does not is treated as the enemy's own spot.
    const Vector3 from = instigator ? instigator->transform().position() : transform()->position();
    // A grenade kills at once whatever life is left, and leaves both life counters as they were.
    if (instigator && instigator->GetComponent<Grenade>()) {
        ShowPooled(HurtEffect, from);
        isDead = true;
        HitEvent();
        return;
    }
    ShowPooled(HurtEffect, from);
    if (healthType == HealthType::HealthAmount) {
        currentHealth -= static_cast<float>(damage);
        isDead = currentHealth <= 0;
    } else {
        // The damage amount plays no part here: with maxHitToKill at 3, the third hit brings the
        // count to 0 and kills.
        --currentHitLeft;
        isDead = currentHitLeft <= 0;
    }
    // A Block kills outright too, but only after the normal count has been taken down.
    if (instigator && instigator->GetComponent<Block>()) {
        isDead = true;
    }
    HitEvent();
}

void EnemyAI::HitEvent() {
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    ShowPooled(HurtEffect, transform()->position());
    // An earlier pause must be cancelled, or it would end first and set the enemy walking during
    // the new one. Hit at 0 and again at 0.2 seconds, it resumes at about 0.55, not 0.35.
    StopAllRoutines();
    StartRoutine(PushBack(kHitPause));
}

Routine EnemyAI::PushBack(float delay) {
    isPlaying = false;
    co_await WaitForSeconds{delay};
    velocity = Vector3::zero();
    // Reads isDead after the wait. An enemy whose HitEvent calls Dead directly does not get this
    // far on a fatal hit, because Dead stops this routine.
    if (isDead) {
        Dead();
    } else {
        isPlaying = true;
    }
}

void EnemyAI::Dead() {
    isPlaying = false;
    StopAllRoutines();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    if (auto* drops = GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }
    // Its children's too, so a touch-damage area stops hurting with the body.
    for (auto* box : gameObject()->GetComponentsInChildren<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    for (auto* circle : gameObject()->GetComponentsInChildren<CircleCollider2D>()) {
        circle->SetEnabled(false);
    }
    // BLOWUP removes the object at once; FALLOUT and NORMAL keep it for kRemoveDelay, during which
    // the first falls and the second stays put.
    switch (dieBehavior) {
        case DIEBEHAVIOR::FALLOUT:
            if (controller) {
                controller->HandlePhysic = false;
            }
            velocity = Vector3(0, kFalloutLaunchSpeed, 0);
            Invoke("DestroyObject", &EnemyAI::DestroyObject, kRemoveDelay);
            break;
        case DIEBEHAVIOR::BLOWUP:
            ShowPooled(DestroyEffect, transform()->position());
            DestroyObject();
            break;
        case DIEBEHAVIOR::NORMAL:
            Invoke("DestroyObject", &EnemyAI::DestroyObject, kRemoveDelay);
            break;
    }
}

void EnemyAI::DestroyObject() {
    Engine::Current().Destroy(gameObject());
}

void EnemyAI::SetForce(float x, float y) {
    velocity = Vector3(x, y, 0);
}

void EnemyAI::ShowPooled(const Ref<GameObject>& fx, Vector3 at) const {
    if (!fx) {
        return;
    }
    // Unlike shots, effects have no fallback: when the pool gives no copy, none is shown.
    if (GameObject* copy = SpawnSystemHelper::GetNextObject(fx.get(), true)) {
        copy->transform().SetPosition(at);
    }
}

void EnemyAI::WriteTrace(nlohmann::ordered_json& entry) const {
    entry["facing"] = isFacingRight() ? 1 : -1;
    // Tested in order, so dead hides the other states. A chasing bird also reads as walking, since
    // only isPlaying is looked at.
    entry["state"] = isDead ? "dead" : isSocking ? "hit" : isPlaying ? "walking" : "idle";
    entry["effect"] = nullptr;
    // The life count is hits or health, as the enemy counts it.
    const bool hits = healthType == HealthType::HitToKill;
    entry["health"] = hits ? static_cast<float>(currentHitLeft) : currentHealth;
    entry["maxHealth"] = hits ? static_cast<float>(maxHitToKill) : health;
}

DF_REGISTER_COMPONENT(EnemyAI);

}  // namespace df

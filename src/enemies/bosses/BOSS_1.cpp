/*
 * Runs a boss fight from its entrance to its death. Play() shows the boss and starts the attack
 * schedule; each CoAction method starts one attack as a routine. Most attacks raise a flag that
 * isDoingOtherAttacking() reads, and Update() then stops walking and punching until the routine
 * lowers it. Update() works out the velocity and LateUpdate() applies it, except in flight, where
 * the routine sets the position itself. Several attacks only begin in their routine and are
 * released by an Anim method. TakeDamage() ends the fight by stopping the routines and resetting
 * their state.
 */
#include "enemies/bosses/BOSS_1.h"

#include <cmath>

#include "common/IFollowCamera.h"
#include "common/ILevelMenus.h"
#include "common/IScreenFade.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/bosses/Boss1AttackOrder.h"
#include "enemies/bosses/BossFlash.h"
#include "enemies/projectiles/ChasingStone.h"
#include "enemies/projectiles/FallingProjectileBullet.h"
#include "items/EnemySpawnItem.h"
#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/ControllerInput.h"
#include "player/GhostSprites.h"
#include "player/Player.h"
#include "player/TornadoBullet.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

namespace {

constexpr float kBossFacingLeftYaw = 180;
constexpr float kBossArrived = 0.1f;
constexpr int kDieExplosions = 7;
constexpr float kDieExplosionGap = 0.5f;

// Also false when there is no GameManager, so the boss stands still without a session.
bool Playing() {
    return GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
}

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

Vector3 CentreOf(const Ref<GameObject>& point, const Component* fallback) {
    return point ? point->transform().position() : fallback->transform()->position();
}

// Returns null for an unset template, so optional effects need no check by the caller, but a
// caller using the result does.
GameObject* Spawn(const Ref<GameObject>& templ, Vector3 at) {
    if (!templ) {
        return nullptr;
    }
    return Engine::Current().Instantiate(*templ, at, Quaternion::identity());
}

// The hit of a punch or a dive: a zero-length circle cast against the hero's layer.
void HurtHeroInCircle(Vector3 centre, float radius, int damage, GameObject* instigator) {
    if (!GameManager::Instance) {
        return;
    }
    const RaycastHit2D hit =
        Physics2D::CircleCast(Flat(centre), radius, {0, 0}, 0, GameManager::Instance->playerLayer);
    if (!hit) {
        return;
    }
    // The cast only decides whether the blow lands; the damage goes to the session's hero, not to
    // the object that was hit.
    if (Player* hero = GameManager::HeroOrNull()) {
        hero->TakeDamage(damage, {0, 3}, instigator, {hit.point.x, hit.point.y, 0});
    }
}

}  // namespace

// Binds the tuning values and the methods that can be called by name. Run-time state such as
// currentHealth and the attack flags is not bound; Start() or the routines set it.
void BOSS_1::Reflect(Reflector<BOSS_1>& r) {
    r.Base<BossManager>();
    r.Field("deadBehavior", &BOSS_1::deadBehavior);
    r.Field("speed", &BOSS_1::speed);
    r.Field("health", &BOSS_1::health);
    r.Field("healthBarOffset", &BOSS_1::healthBarOffset);
    r.Field("gravity", &BOSS_1::gravity);
    r.Field("_eqTime", &BOSS_1::_eqTime);
    r.Field("_eqSpeed", &BOSS_1::_eqSpeed);
    r.Field("_eqSize", &BOSS_1::_eqSize);
    r.Field("centerPoint", &BOSS_1::centerPoint);
    r.Field("deadFX", &BOSS_1::deadFX);
    r.Field("showupSound", &BOSS_1::showupSound);
    r.Field("attackSound", &BOSS_1::attackSound);
    r.Field("deadSound", &BOSS_1::deadSound);
    r.Field("hurtSound", &BOSS_1::hurtSound);
    r.Field("dieExplosionFX", &BOSS_1::dieExplosionFX);
    r.Field("dieExplosionSize", &BOSS_1::dieExplosionSize);
    r.Field("dieExplosionSound", &BOSS_1::dieExplosionSound);
    r.Field("blinking", &BOSS_1::blinking);
    r.Field("characterImage", &BOSS_1::characterImage);
    r.Field("punchType", &BOSS_1::punchType);
    r.Field("MA_rate", &BOSS_1::MA_rate);
    r.Field("meleeDamageZone", &BOSS_1::meleeDamageZone);
    r.Field("givePlayerDamage", &BOSS_1::givePlayerDamage);
    r.Field("MeleePoint", &BOSS_1::MeleePoint);
    r.Field("animMeleeAttackTrigger", &BOSS_1::animMeleeAttackTrigger);
    r.Field("disappearSound", &BOSS_1::disappearSound);
    r.Field("disappearPointGroup", &BOSS_1::disappearPointGroup);
    r.Field("useTrack", &BOSS_1::useTrack);
    r.Field("ts_timeToLive", &BOSS_1::ts_timeToLive);
    r.Field("Stone", &BOSS_1::Stone);
    r.Field("attackPoint", &BOSS_1::attackPoint);
    // A count, the number of stones in one throw. It is easily confused with spreadBullet, the
    // template AnimSpreadAttack() takes from the pool.
    r.Field("speadBullet", &BOSS_1::speadBullet);
    r.Field("throwSound", &BOSS_1::throwSound);
    r.Field("speedAttackSound", &BOSS_1::speedAttackSound);
    r.Field("speedAttackTime", &BOSS_1::speedAttackTime);
    // Not the same field as speed: this one is the multiplier used during a rush, while speed is
    // the base walking speed.
    r.Field("Speed", &BOSS_1::Speed);
    r.Field("speedAttackUseGhostFX", &BOSS_1::speedAttackUseGhostFX);
    r.Field("useWaveAnimation", &BOSS_1::useWaveAnimation);
    r.Field("SuperAttackBullet", &BOSS_1::SuperAttackBullet);
    r.Field("delayPerAttack", &BOSS_1::delayPerAttack);
    r.Field("attackTimes", &BOSS_1::attackTimes);
    r.Field("superAttackSound", &BOSS_1::superAttackSound);
    r.Field("numberBulletFA", &BOSS_1::numberBulletFA);
    r.Field("delayFA", &BOSS_1::delayFA);
    r.Field("speedFA", &BOSS_1::speedFA);
    r.Field("spaceFA", &BOSS_1::spaceFA);
    r.Field("distancePlayerHeadFA", &BOSS_1::distancePlayerHeadFA);
    r.Field("soundBPrepareFA", &BOSS_1::soundBPrepareFA);
    r.Field("soundAttackFA", &BOSS_1::soundAttackFA);
    r.Field("fallingAttackBullet", &BOSS_1::fallingAttackBullet);
    r.Field("layerGround", &BOSS_1::layerGround);
    r.Field("flyPointGroup", &BOSS_1::flyPointGroup);
    r.Field("fly_speed", &BOSS_1::fly_speed);
    r.Field("waitingBeforeAttack", &BOSS_1::waitingBeforeAttack);
    r.Field("flyAttackSpeed", &BOSS_1::flyAttackSpeed);
    r.Field("flyingAttackDamage", &BOSS_1::flyingAttackDamage);
    r.Field("FlyingAttackBeginFX", &BOSS_1::FlyingAttackBeginFX);
    r.Field("FlyingAttackEndFX", &BOSS_1::FlyingAttackEndFX);
    r.Field("soundFlyingAttackPrepare", &BOSS_1::soundFlyingAttackPrepare);
    r.Field("soundFlyingAttackExplosion", &BOSS_1::soundFlyingAttackExplosion);
    r.Field("airAttackSound", &BOSS_1::airAttackSound);
    r.Field("spreadBullet", &BOSS_1::spreadBullet);
    r.Field("spreadBulletAttackSound", &BOSS_1::spreadBulletAttackSound);
    r.Field("TA_Trigger", &BOSS_1::TA_Trigger);
    r.Field("TA_twoDirection", &BOSS_1::TA_twoDirection);
    r.Field("TA_damagePerBullet", &BOSS_1::TA_damagePerBullet);
    r.Field("TA_bulletSpeed", &BOSS_1::TA_bulletSpeed);
    r.Field("TA_Tornado", &BOSS_1::TA_Tornado);
    r.Field("TA_sound", &BOSS_1::TA_sound);
    r.Field("TA_numberOfTornado", &BOSS_1::TA_numberOfTornado);
    r.Field("TA_timneDelayTornado", &BOSS_1::TA_timneDelayTornado);
    r.Field("TA_earthQuakeFX", &BOSS_1::TA_earthQuakeFX);
    r.Field("BA_bullet", &BOSS_1::BA_bullet);
    r.Field("BA_startPoint", &BOSS_1::BA_startPoint);
    r.Field("BA_distance", &BOSS_1::BA_distance);
    r.Field("BA_bulletSpeed", &BOSS_1::BA_bulletSpeed);
    r.Field("BA_soundBegin", &BOSS_1::BA_soundBegin);
    r.Field("BA_soundEnd", &BOSS_1::BA_soundEnd);
    r.Operation("Play", &BOSS_1::Play);
    r.Operation("AnimMeleeAttack", &BOSS_1::AnimMeleeAttack);
    r.Operation("AnimThrowAttack", &BOSS_1::AnimThrowAttack);
    r.Operation("AnimSpreadAttack", &BOSS_1::AnimSpreadAttack);
    r.Operation("AnimTornatoAttack", &BOSS_1::AnimTornatoAttack);
    r.Operation("AnimBoomerang", &BOSS_1::AnimBoomerang);
    r.Operation("FinishMeleeAttack", &BOSS_1::FinishMeleeAttack);
    r.Operation("DisableBoss", &BOSS_1::DisableBoss);
    r.Operation("Flip", &BOSS_1::Flip);
    r.Operation("LookAtPlayer", &BOSS_1::LookAtPlayer);
}

// Reads the positions below a group once and returns them as plain values, so later moves of the
// markers have no effect. A null group gives an empty list, which the attacks using it handle.
std::vector<Vector3> BOSS_1::CollectPoints(GameObject* group) {
    std::vector<Vector3> points;
    if (!group) {
        return points;
    }
    const Vector3 own = group->transform().position();
    group->ForEachInTree([&](GameObject* o) {
        const Vector3 p = o->transform().position();
        // Leaves out a point lying exactly on the group's own position, which also drops the group
        // object itself.
        if (Vector3::Distance(p, own) > 0) {
            points.push_back(p);
        }
    });
    // Detached so that the points stay put while the boss moves.
    group->transform().SetParent(nullptr, true);
    return points;
}

void BOSS_1::Start() {
    controller = GetComponent<Controller2D>();
    checkTargetHelper = GetComponent<CheckTargetHelper>();
    anim = GetComponent<Animator>();
    // Its own schedule first, so that more than one boss can share a level.
    boss1AttackOrder = GetComponent<Boss1AttackOrder>();
    if (!boss1AttackOrder) {
        boss1AttackOrder = Engine::Current().FindObjectOfType<Boss1AttackOrder>();
    }
    // From here on _direction and the yaw must agree; Flip() changes both together.
    _direction = isFacingRight() ? Vector2(1, 0) : Vector2(-1, 0);
    currentHealth = health;
    ghostSprite = GetComponent<GhostSprites>();
    if (ghostSprite) {
        ghostSprite->allowGhost = false;
    }
    flyPoints = CollectPoints(flyPointGroup.get());
    disappearPoints = CollectPoints(disappearPointGroup.get());
}

void BOSS_1::Play() {
    // A second call would start another entrance with another health bar.
    if (isPlaying) {
        return;
    }
    isPlaying = true;
    StartRoutine(PlayCo());
}

Routine BOSS_1::PlayCo() {
    if (const GameObject* bar = Resources::LoadTemplate(kHealthBarPath)) {
        const Vector3 offset(healthBarOffset.x, healthBarOffset.y, 0);
        GameObject* copy = Engine::Current().Instantiate(*bar, offset, Quaternion::identity());
        healthBar = copy->GetComponent<HealthBarEnemyNew>();
        if (healthBar) {
            healthBar->Init(transform(), offset);
        }
    }
    SoundManager::PlaySfx(showupSound);
    SetAnimTrigger("showup");
    co_await WaitForSeconds(1);
    // Walking and the attack schedule start together, one second after the entrance trigger.
    moving = true;
    if (boss1AttackOrder) {
        boss1AttackOrder->Play();
    }
}

// The rush, the punch and the stone throw are not listed: a rushing boss has to keep walking in
// Update(), and the other two stop it through IdleDelay().
bool BOSS_1::isDoingOtherAttacking() const {
    return disapearing || isSuperAttacking || isFallingObjectAttack || isFlyingAttack ||
           isTornadoAttacking || isBoomerangeAttacking;
}

void BOSS_1::Update() {
    if (anim) {
        anim->SetFloat("speed", Mathf::Abs(velocity.x));
    }
    const Player* hero = GameManager::HeroOrNull();
    // Only the horizontal speed is cleared. Gravity is not added on this path, so a vertical speed
    // already there stays as it was for LateUpdate().
    if (isDead || !Playing() || !hero || hero->isFinish() || isDoingOtherAttacking()) {
        velocity.x = 0;
        if (isSuperAttacking) {
            LookAtPlayer();
        }
        return;
    }
    const float dt = Time::deltaTime();

    if (moving) {
        mayWalk_ = false;
        GameObject* target = checkTargetHelper ? checkTargetHelper->CheckTarget(1) : nullptr;
        if (target) {
            isPlayerInRange = true;
            const float d =
                Mathf::Abs(target->transform().position().x - transform()->position().x);
            const bool heroGrounded = hero->controller && hero->controller->collisions.below;
            // Up to 0.1 away the boss stays put, from 0.3 it walks, and in between it walks only
            // if the hero is on the ground. At 0.2 a hero jumping overhead therefore does not make
            // it turn back and forth.
            mayWalk_ = d > 0.1f && (d >= 0.3f || heroGrounded);
            if (mayWalk_) {
                const bool targetRight =
                    target->transform().position().x > transform()->position().x;
                if (targetRight != isFacingRight()) {
                    Flip();
                }
            }
        } else {
            isPlayerInRange = false;
        }
    }

    TryPunch();

    if (moving) {
        const bool grounded = controller && controller->collisions.below;
        // Eases toward the walking speed, about twice as slowly in the air. mulSpeed is 1 except
        // during a rush.
        velocity.x = Mathf::SmoothDamp(velocity.x, _direction.x * speed * mulSpeed,
                                       velocityXSmoothing, grounded ? 0.1f : 0.2f, dt);
    } else {
        velocity.x = 0;
    }
    velocity.y -= gravity * dt;
    // Comes after the smoothing and overrides it: without a target, or too close to one, the boss
    // stops at once while gravity goes on.
    if (!(mayWalk_ && moving)) {
        velocity.x = 0;
    }
}

// Starts a punch when the hero is within reach. An automatic punch waits for MA_rate and for other
// attacks to end; the rush punch needs only isAttackSpeed and ignores both the cooldown and a
// punch in progress.
void BOSS_1::TryPunch() {
    const bool autoPunch = !isMeleeAttacking && Time::time() > ME_LastAttack + MA_rate &&
                           punchType == PUNCHTYPE::Auto && !isDoingOtherAttacking();
    const bool rushPunch = punchType == PUNCHTYPE::OnlySpeedAttack && isAttackSpeed;
    if (!(autoPunch || rushPunch) || !GameManager::Instance) {
        return;
    }
    const Vector3 p = CentreOf(MeleePoint, this);
    if (Physics2D::CircleCast(Flat(p), meleeDamageZone, {0, 0}, 0,
                              GameManager::Instance->playerLayer)) {
        // Starts the animation only. The damage comes from AnimMeleeAttack(), which tests the
        // circle again, so the hero can still step out.
        MeleeAttack();
        StartRoutine(IdleDelay(1, 3));
    }
}

void BOSS_1::LateUpdate() {
    if (isDead || !controller) {
        return;
    }
    if (isFlyingAttack) {
        // The flight routine sets the position directly; a leftover fall speed would drag the boss
        // off its path.
        velocity = Vector3::zero();
    }
    const float dt = Time::deltaTime();
    controller->Move(velocity * dt, false);
    if (controller->collisions.above || controller->collisions.below) {
        // Without this reset gravity would keep building up while the boss stands, and it would
        // drop at that speed from the next ledge.
        velocity.y = 0;
    }
}

bool BOSS_1::isFacingRight() const {
    const float yaw = transform()->eulerAngles().y;
    // Angles wrap, so right means near 0 or near 360: a yaw of 350 is 10 away from 360 and counts
    // as right, while 180 is 180 away from both and counts as left.
    return Mathf::Abs(yaw) < 90.0f || Mathf::Abs(yaw - 360.0f) < 90.0f;
}

void BOSS_1::Flip() {
    _direction = -_direction;
    // The facing is read before the yaw changes, so 0 becomes 180 and 180 becomes 0.
    transform()->SetEulerAngles(Vector3(0, isFacingRight() ? kBossFacingLeftYaw : 0, 0));
}

void BOSS_1::LookAtPlayer() {
    const Player* hero = GameManager::HeroOrNull();
    if (!hero) {
        return;
    }
    const float heroX = hero->transform()->position().x;
    const float x = transform()->position().x;
    if ((isFacingRight() && heroX < x) || (!isFacingRight() && heroX > x)) {
        Flip();
    }
}

void BOSS_1::SetMoving(bool /*move*/) {
    velocity.x = 0;
}

// Holds the boss still for a random time. While moving is false Update() skips the target check
// too, so it does not turn toward the hero by walking.
Routine BOSS_1::IdleDelay(float min, float max) {
    moving = false;
    co_await WaitForSeconds(Random::Range(min, max));
    moving = true;
}

void BOSS_1::MeleeAttack() {
    isMeleeAttacking = true;
    ME_LastAttack = Time::time();
    SetAnimTrigger(animMeleeAttackTrigger);
    // A fallback for the bound operation of the same name: the punch state ends after one second
    // even if nothing else ends it.
    Invoke("FinishMeleeAttack", &BOSS_1::FinishMeleeAttack, 1);
}

void BOSS_1::FinishMeleeAttack() {
    isMeleeAttacking = false;
}

void BOSS_1::AnimMeleeAttack() {
    HurtHeroInCircle(CentreOf(MeleePoint, this), meleeDamageZone, givePlayerDamage, gameObject());
    SoundManager::PlaySfx(attackSound);
}

// Goes by its effect, not its name: it spawns deadFX and leaves the object active.
void BOSS_1::DisableBoss() {
    Spawn(deadFX, transform()->position());
}

// Teleport.

void BOSS_1::DisappearShowAction() {
    StartRoutine(DisappearShowCo());
}

// Takes two seconds with the move in the middle. disapearing stays set throughout, which stops
// walking and makes TakeDamage() ignore hits. Without any points the boss reappears where it was.
Routine BOSS_1::DisappearShowCo() {
    disapearing = true;
    SoundManager::PlaySfx(disappearSound);
    co_await WaitForSeconds(1);
    if (!disappearPoints.empty()) {
        const Vector3 to =
            disappearPoints[Random::Range(0, static_cast<int>(disappearPoints.size()))];
        transform()->SetPosition(to);
    }
    SoundManager::PlaySfx(disappearSound);
    co_await WaitForSeconds(1);
    disapearing = false;
}

// Fan of stones.

void BOSS_1::ThrowStoneCoAction() {
    StartRoutine(ThrowStoneCo());
}

// Only the wind-up: sound, trigger and a short stop. The stones are created in AnimThrowAttack().
Routine BOSS_1::ThrowStoneCo() {
    SoundManager::PlaySfx(throwSound);
    SetAnimTrigger("Throw");
    StartRoutine(IdleDelay(0.2f, 1));
    co_await NextFrame();
}

void BOSS_1::AnimThrowAttack() {
    if (isDead || !Stone) {
        return;
    }
    const int n = speadBullet;
    const Vector3 from = CentreOf(attackPoint, this);
    for (int i = 0; i < n; ++i) {
        // Tracking stones start stacked 0.5 apart, so five of them begin at heights 0 to 2;
        // otherwise they all share one start point.
        const Vector3 at =
            from + Vector3(0, 1, 0) * (static_cast<float>(i) * (useTrack ? 0.5f : 0));
        GameObject* stone = Spawn(Stone, at);
        if (auto* chasing = stone->GetComponent<ChasingStone>()) {
            // The first argument spreads the fan around zero by whole steps: five stones get 2, 1,
            // 0, -1, -2, four get 2, 1, 0, -1.
            chasing->Init(static_cast<float>(n / 2 - i), 0, useTrack);
        }
        Engine::Current().Destroy(stone, ts_timeToLive);
    }
}

// Rush.

void BOSS_1::SpeedAttackCoAction() {
    StartRoutine(SpeedAttackCo());
}

// Leaves Update() in charge of the movement and only raises its target speed through mulSpeed.
// isAttackSpeed meanwhile lets OnlySpeedAttack bosses punch.
Routine BOSS_1::SpeedAttackCo() {
    SoundManager::PlaySfx(speedAttackSound);
    isAttackSpeed = true;
    mulSpeed = Speed;
    if (ghostSprite) {
        ghostSprite->allowGhost = speedAttackUseGhostFX;
    }
    co_await WaitForSeconds(speedAttackTime);
    mulSpeed = 1;
    isAttackSpeed = false;
    if (ghostSprite) {
        ghostSprite->allowGhost = false;
    }
}

// Flames under the hero.

void BOSS_1::SuperAttackCoAction() {
    StartRoutine(SuperAttackCo());
}

Routine BOSS_1::SuperAttackCo() {
    isSuperAttacking = true;
    // The state is checked before each wave, so no new one starts once play has ended, and the
    // flag below is still cleared.
    for (int i = 0; i < attackTimes && Playing(); ++i) {
        if (SuperAttackBullet) {
            // Each wave appears at the template's own position and rotation, not at the boss.
            Engine::Current().Instantiate(*SuperAttackBullet,
                                          SuperAttackBullet->transform().position(),
                                          SuperAttackBullet->transform().rotation());
        }
        if (useWaveAnimation) {
            SetAnimTrigger("SuperAttack");
        }
        SoundManager::PlaySfx(superAttackSound);
        co_await WaitForSeconds(delayPerAttack);
    }
    isSuperAttacking = false;
}

// Rain from above.

void BOSS_1::FallingObjectAttackCoAction() {
    StartRoutine(FallingObjectAttackCo());
}

Routine BOSS_1::FallingObjectAttackCo() {
    isFallingObjectAttack = true;
    if (const Player* hero = GameManager::HeroOrNull()) {
        const Vector2 heroPos = Flat(hero->transform()->position());
        float h = distancePlayerHeadFA;
        // Looks for a ceiling, starting 1 above the hero's position so that the floor under the
        // hero is not hit.
        const RaycastHit2D hit =
            Physics2D::Raycast(heroPos + Vector2(0, 1), {0, 1}, 100, layerGround);
        if (hit && Vector2::Distance(heroPos, hit.point) < distancePlayerHeadFA) {
            // Keeps the rain under a low ceiling: with distancePlayerHeadFA = 6 and a ceiling 4
            // above the hero, it starts at 3.4.
            h = Vector2::Distance(heroPos, hit.point) - 0.6f;
        }
        if (GameObject* rain = Spawn(fallingAttackBullet, {heroPos.x, heroPos.y + h, 0})) {
            if (auto* falling = rain->GetComponent<FallingProjectileBullet>()) {
                falling->Init(numberBulletFA, delayFA, speedFA, spaceFA);
            }
        }
    }
    SetAnimTrigger("fallingAttack");
    SoundManager::PlaySfx(soundBPrepareFA);
    // The second trigger comes 0.1 s before the delay given to the projectiles runs out, so the
    // gesture leads the fall slightly. A delayFA below 0.1 leaves no real wait.
    co_await WaitForSeconds(delayFA - 0.1f);
    SetAnimTrigger("fallingAttackB");
    SoundManager::PlaySfx(soundAttackFA);
    co_await WaitForSeconds(1);
    isFallingObjectAttack = false;
}

// Flying attacks.

void BOSS_1::FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet) {
    StartRoutine(FlyingAttackCo(throwStone, throwSpreadBullet));
}

// Flies to a random point, then either releases a projectile attack or dives at the hero.
// isFlyingAttack covers the whole routine, so Update() and LateUpdate() leave the position alone.
Routine BOSS_1::FlyingAttackCo(bool throwStone, bool throwSpreadBullet) {
    isFlyingAttack = true;
    // Without fly points the target is the boss's own position, so the loop below ends at once and
    // it attacks from where it stands.
    const Vector3 point = flyPoints.empty()
                              ? transform()->position()
                              : flyPoints[Random::Range(0, static_cast<int>(flyPoints.size()))];
    SetAnimBool("isFlying", true);
    while (Vector2::Distance(Flat(transform()->position()), Flat(point)) > kBossArrived) {
        LookAtPlayer();
        const Vector2 next = Vector2::MoveTowards(Flat(transform()->position()), Flat(point),
                                                  fly_speed * Time::deltaTime());
        transform()->SetPosition({next.x, next.y, 0});
        co_await NextFrame();
    }

    if (throwSpreadBullet || throwStone) {
        co_await WaitForSeconds(Random::Range(0.5f, 2.0f));
        LookAtPlayer();
        // Spread wins if both arguments are true. The trigger only starts the animation;
        // AnimSpreadAttack() releases the bullets.
        if (throwSpreadBullet) {
            SetAnimTrigger("SkillSpread");
        } else {
            ThrowStoneCoAction();
        }
        co_await WaitForSeconds(Random::Range(0.5f, 1.0f));
    } else {
        // Hits are ignored while this is set, which lasts through the warning and the dive until
        // the end of the routine.
        isFlyingAttackPrepare = true;
        SoundManager::PlaySfx(soundFlyingAttackPrepare, 0.7f);
        Spawn(FlyingAttackBeginFX, CentreOf(centerPoint, this));
        co_await WaitForSeconds(waitingBeforeAttack);
        // Looked up after the wait, since the hero may be gone by then; in that case the dive is
        // skipped and the boss simply comes down.
        Player* hero = GameManager::HeroOrNull();
        if (hero && hero->isPlaying()) {
            LookAtPlayer();
            const Vector2 from = Flat(CentreOf(centerPoint, this));
            const Vector2 to = Flat(CentreOf(hero->centerPoint, hero));
            // Follows the line through the hero to the first ground, so the dive ends on the floor
            // and not in mid-air. Without ground within 100 it ends at the hero's centre. The
            // point is fixed here, which gives the hero time to move away.
            const RaycastHit2D hit = Physics2D::Raycast(
                from, (to - from).normalized(), 100,
                GameManager::Instance ? GameManager::Instance->groundLayer : layerGround);
            targetFlyingAttack = hit ? hit.point : to;
            SoundManager::PlaySfx(airAttackSound);
            SetAnimBool("isFlyingAttack", true);
            while (Vector2::Distance(Flat(transform()->position()), targetFlyingAttack) >
                   kBossArrived) {
                const Vector2 next =
                    Vector2::MoveTowards(Flat(transform()->position()), targetFlyingAttack,
                                         flyAttackSpeed * Time::deltaTime());
                transform()->SetPosition({next.x, next.y, 0});
                co_await NextFrame();
            }
            Spawn(FlyingAttackEndFX, transform()->position());
            SoundManager::PlaySfx(soundFlyingAttackExplosion);
            // One test on arrival, with radius 1; passing through the hero on the way does no
            // damage.
            HurtHeroInCircle(CentreOf(centerPoint, this), 1, flyingAttackDamage, gameObject());
        }
    }
    SetAnimBool("isFlying", false);
    SetAnimBool("isFlyingAttack", false);
    // Gravity takes over again in Update(), and the fall has to begin from rest.
    velocity = Vector3::zero();
    isFlyingAttack = false;
    isFlyingAttackPrepare = false;
}

void BOSS_1::AnimSpreadAttack() {
    SoundManager::PlaySfx(spreadBulletAttackSound, 0.7f);
    if (!spreadBullet) {
        return;
    }
    if (GameObject* ring = SpawnSystemHelper::GetNextObject(spreadBullet.get(), false)) {
        ring->transform().SetPosition(transform()->position());
        // Activated after it is placed, so the pooled object does not show up at its previous
        // position.
        ring->SetActive(true);
    }
}

// Tornado.

void BOSS_1::TORNADOAttackCoAction() {
    StartRoutine(TORNADOAttackCo());
}

Routine BOSS_1::TORNADOAttackCo() {
    isTornadoAttacking = true;
    SetAnimTrigger(TA_Trigger);
    // AnimTornatoAttack() sets this flag. If it is never called the routine waits here with
    // isTornadoAttacking set, and the boss neither walks nor punches.
    co_await WaitUntil([this] { return TA_allowSpawn; });
    for (int i = 0; i < TA_numberOfTornado; ++i) {
        if (GameObject* t = Spawn(TA_Tornado, transform()->position() + Vector3(0, 0.1f, 0))) {
            if (auto* tornado = t->GetComponentInChildren<TornadoBullet>(true)) {
                tornado->Init(TA_twoDirection, TA_damagePerBullet, TA_bulletSpeed);
            }
            // The emitter fires as it becomes active: a template kept inactive fires only
            // now, with the values just given.
            t->SetActive(true);
            Engine::Current().Destroy(t, 2);
        }
        co_await WaitForSeconds(TA_timneDelayTornado);
    }
    co_await WaitForSeconds(1);
    isTornadoAttacking = false;
    // Lowered for the next attack, which would otherwise skip the wait for its animation.
    TA_allowSpawn = false;
}

void BOSS_1::AnimTornatoAttack() {
    TA_allowSpawn = true;
    if (TA_earthQuakeFX && IFollowCamera::current) {
        // The camera's own defaults: 1 s, speed 15, size 2.
        IFollowCamera::current->EarthQuakeShake(1, 15, 2);
    }
    SoundManager::PlaySfx(TA_sound);
}

// Boomerang.

void BOSS_1::BoomerangAttackCoAction() {
    StartRoutine(BoomerangAttackCo());
}

Routine BOSS_1::BoomerangAttackCo() {
    isBoomerangeAttacking = true;
    SetAnimBool("boomerangAttack", true);
    SetMoving(false);
    // Cleared before the wait, so a release left from an earlier throw cannot launch this one too
    // soon.
    allowThrowObject = false;
    co_await WaitUntil([this] { return allowThrowObject; });
    SoundManager::PlaySfx(BA_soundBegin);
    const Vector3 s = CentreOf(BA_startPoint, this);
    // Kept in a member, not a local, so that death or game over can destroy it after this routine
    // has been stopped.
    _BA_bullet = Spawn(BA_bullet, s);
    const Vector3 t = s + Vector3(isFacingRight() ? 1.0f : -1.0f, 0, 0) * BA_distance;
    float a = 0;
    while (a < 180) {
        // BA_bulletSpeed is in degrees per second, not distance: at 90 the trip takes 2 s.
        a += BA_bulletSpeed * Time::deltaTime();
        // The sine turns the angle into a path out and back: 0 at the start, half the distance at
        // 30 degrees, all of it at 90 and 0 again at 180. The clamp catches a last step past 180,
        // where the sine is negative.
        const float k = Mathf::Clamp(std::sin(a * Mathf::Deg2Rad), 0.0f, 1.0f);
        if (_BA_bullet) {
            const Vector3 p = s + (t - s) * k;
            _BA_bullet->transform().SetPosition({p.x, p.y, 0});
        }
        co_await NextFrame();
    }
    if (_BA_bullet) {
        Engine::Current().Destroy(_BA_bullet.get());
        _BA_bullet = nullptr;
    }
    isBoomerangeAttacking = false;
    SetAnimBool("boomerangAttack", false);
    SoundManager::PlaySfx(BA_soundEnd);
    SetMoving(true);
}

void BOSS_1::AnimBoomerang() {
    allowThrowObject = true;
}

// Damage and death.

void BOSS_1::TakeDamage(int damage, Vector2 /*force*/, GameObject* /*instigator*/,
                        Vector3 /*hitPoint*/) {
    // Hits do not count before Play(), after death, during the teleport or during a dive and its
    // warning.
    if (!isPlaying || isDead || disapearing || isFlyingAttackPrepare) {
        return;
    }
    currentHealth -= damage;
    isDead = currentHealth < 1;
    if (healthBar) {
        // The casts keep the fraction: 70 of 100 gives 0.7, where integer division would give 0.
        healthBar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
    }
    if (!isDead) {
        // The hit reaction is left out during a punch so that it does not cut the punch animation
        // short; the blink and the sound still follow.
        if (!isMeleeAttacking) {
            SetAnimTrigger("hit");
        }
        StartRoutine(BlinkEffecrCo());
        SoundManager::PlaySfx(hurtSound, 0.7f);
        return;
    }

    // Stopped routines never reach their own clean-up, so the flags, the ghost trail, the flash
    // and the boomerang are reset by hand below. This has to come before BossDieBehavior() and the
    // DisableBoss call are started, or they would be cancelled too.
    StopAllRoutines();
    CancelInvoke();
    disapearing = isAttackSpeed = isSuperAttacking = isFallingObjectAttack = false;
    isFlyingAttack = isFlyingAttackPrepare = false;
    if (ghostSprite) {
        ghostSprite->allowGhost = false;
    }
    if (characterImage) {
        characterImage->SetFlash(false);
    }
    if (_BA_bullet) {
        Engine::Current().Destroy(_BA_bullet.get());
        _BA_bullet = nullptr;
    }
    SetAnimBool("isDead", true);
    // Disabled colliders take the body out of physics queries, so it no longer blocks or gets hit
    // during the death sequence.
    for (auto* box : gameObject()->GetComponents<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    for (auto* circle : gameObject()->GetComponents<CircleCollider2D>()) {
        circle->SetEnabled(false);
    }
    // The level-ending death has its own sequence and returns here, so the die trigger, deadSound
    // and the dropped items belong to the other kind of death.
    if (deadBehavior == DEAD_BEHAIVIOR::FinishLevel) {
        StartRoutine(BossDieBehavior());
        return;
    }
    SetAnimTrigger("die");
    Invoke("DisableBoss", &BOSS_1::DisableBoss, 2);
    SoundManager::PlaySfx(deadSound);
    if (auto* drops = GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }
}

Routine BOSS_1::BlinkEffecrCo() {
    // Passes on the routine made by BossFlash. isBlinking is handed over by address, which works
    // because it is a member and outlives the call.
    return BossFlash::Play(characterImage, blinking, &isBlinking);
}

// Takes about 4.5 s: one second of stillness, then seven explosions half a second apart, and only
// then is the level finished. Controls and GUI are turned off first, so the hero cannot act
// meanwhile.
Routine BOSS_1::BossDieBehavior() {
    SoundManager::PauseMusic(true);
    if (anim) {
        // Freezes the boss in its current pose while the explosions run.
        anim->SetEnabled(false);
    }
    if (ControllerInput::Instance) {
        ControllerInput::Instance->StopMove();
    }
    if (ILevelMenus::current) {
        ILevelMenus::current->TurnController(false);
        ILevelMenus::current->TurnGUI(false);
    }
    co_await WaitForSeconds(1);
    for (int i = 0; i < kDieExplosions; ++i) {
        // Scattered to both sides but only upward from the boss's position: a size of (2, 3) gives
        // x from -2 to 2 and y from 0 to 3.
        const Vector3 at = transform()->position() +
                           Vector3(Random::Range(-dieExplosionSize.x, dieExplosionSize.x),
                                   Random::Range(0.0f, dieExplosionSize.y), 0);
        Spawn(dieExplosionFX, at);
        SoundManager::PlaySfx(dieExplosionSound);
        if (IFollowCamera::current) {
            IFollowCamera::current->EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
        }
        // The white screen starts with the fourth explosion, about 2.5 s in, and covers the rest.
        if (i == 3 && IScreenFade::current) {
            IScreenFade::current->Show(2, Color(1, 1, 1, 1));
        }
        co_await WaitForSeconds(kDieExplosionGap);
    }
    if (IScreenFade::current) {
        IScreenFade::current->Hide(1);
    }
    if (GameManager::Instance) {
        GameManager::Instance->GameFinish(1);
    }
    gameObject()->SetActive(false);
}

void BOSS_1::IGameOver() {
    // The routine that moves and removes the boomerang is stopped below, so without this it would
    // hang in the air.
    if (_BA_bullet) {
        Engine::Current().Destroy(_BA_bullet.get());
        _BA_bullet = nullptr;
    }
    StopAllRoutines();
}

void BOSS_1::SetAnimBool(const char* name, bool value) {
    if (anim) {
        anim->SetBool(name, value);
    }
}

void BOSS_1::SetAnimTrigger(const std::string& name) {
    if (anim) {
        anim->SetTrigger(name);
    }
}

DF_REGISTER_COMPONENT(BOSS_1);

}  // namespace df

/*
 * Runs the shared life of an enemy: Start sets up health, helpers and the opening state, and hits,
 * status effects and level events then change that state. A hit goes through TakeDamage, which
 * lowers the health and ends in Hit, in a blow-up or in Die. Burning and shocking drain health
 * from Update instead and go straight to Die. Timed steps are coroutines that look at the state
 * again after waiting, since it may have changed meanwhile. State and effect changes go through
 * SetEnemyState and SetEnemyEffect, which hold the eating lock and the animator restart.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "enemies/CheckTargetHelper.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/ShakingHelper.h"
#include "enemies/attacks/EnemyBomberAttack.h"
#include "items/EnemySpawnItem.h"
#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "player/Player.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

namespace {

constexpr float kFacingLeftYaw = 180;

// With no GameManager instance the game counts as not playing.
bool IsGamePlaying() {
    return GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
}

}  // namespace

// Registers the tuning fields and the operations that can be reached by name. Run-time values such
// as currentHealth and the world patrol limits stay out, because Start derives them from the
// tuning.
void Enemy::Reflect(Reflector<Enemy>& r) {
    r.Field("startAction", &Enemy::startAction);
    r.Field("startBehavior", &Enemy::startBehavior);
    r.Field("attackType", &Enemy::attackType);
    r.Field("detectPlayerAct", &Enemy::detectPlayerAct);
    r.Field("dismissDetectPlayerAct", &Enemy::dismissDetectPlayerAct);
    r.Field("hitBehavior", &Enemy::hitBehavior);
    r.Field("dieBehavior", &Enemy::dieBehavior);
    r.Field("playerDieBehavior", &Enemy::playerDieBehavior);
    r.Field("spawnDelay", &Enemy::spawnDelay);
    r.Field("enemyType", &Enemy::enemyType);
    r.Field("anim", &Enemy::anim);
    r.Field("maxHealth", &Enemy::maxHealth);
    r.Field("gravity", &Enemy::gravity);
    r.Field("walkSpeed", &Enemy::walkSpeed);
    r.Field("runSpeed", &Enemy::runSpeed);
    r.Field("jumpShowUpForce", &Enemy::jumpShowUpForce);
    r.Field("onlyMoveWhenGrounded", &Enemy::onlyMoveWhenGrounded);
    r.Field("delayAttackWhenDetectPlayer", &Enemy::delayAttackWhenDetectPlayer);
    r.Field("dismissPlayerDistance", &Enemy::dismissPlayerDistance);
    r.Field("dismissPlayerWhenStandSecond", &Enemy::dismissPlayerWhenStandSecond);
    r.Field("warningIconDetectPlayer", &Enemy::warningIconDetectPlayer);
    r.Field("chasingOffset", &Enemy::chasingOffset);
    r.Field("rushIntoPlayerSpeed", &Enemy::rushIntoPlayerSpeed);
    r.Field("waterLayer", &Enemy::waterLayer);
    r.Field("sockingTime", &Enemy::sockingTime);
    r.Field("canBeFallDown", &Enemy::canBeFallDown);
    r.Field("dieFX", &Enemy::dieFX);
    r.Field("hitFX", &Enemy::hitFX);
    r.Field("bloodPuddleFX", &Enemy::bloodPuddleFX);
    r.Field("explosionFX", &Enemy::explosionFX);
    r.Field("randomHitPoint", &Enemy::randomHitPoint);
    r.Field("randomBloodPuddlePoint", &Enemy::randomBloodPuddlePoint);
    r.Field("waitingTurn", &Enemy::waitingTurn);
    r.Field("patrolLimitLeft", &Enemy::patrolLimitLeft);
    r.Field("patrolLimitRight", &Enemy::patrolLimitRight);
    r.Field("parachuteSpeedPercent", &Enemy::parachuteSpeedPercent);
    r.Field("parachuteObj", &Enemy::parachuteObj);
    r.Field("healthBarOffset", &Enemy::healthBarOffset);
    r.Field("canBeFreeze", &Enemy::canBeFreeze);
    r.Field("timeFreeze", &Enemy::timeFreeze);
    r.Field("dieFrozenFX", &Enemy::dieFrozenFX);
    r.Field("canBeBurn", &Enemy::canBeBurn);
    r.Field("timeBurn", &Enemy::timeBurn);
    r.Field("damageBurningPerFrame", &Enemy::damageBurningPerFrame);
    r.Field("canBeShock", &Enemy::canBeShock);
    r.Field("timeShocking", &Enemy::timeShocking);
    r.Field("damageShockingPerFrame", &Enemy::damageShockingPerFrame);
    r.Field("soundDetectPlayer", &Enemy::soundDetectPlayer);
    r.Field("soundHit", &Enemy::soundHit);
    r.Field("soundDie", &Enemy::soundDie);
    r.Field("soundDieBlow", &Enemy::soundDieBlow);
    r.Field("soundSpawn", &Enemy::soundSpawn);
    r.Field("soundRushToPlayerAttack", &Enemy::soundRushToPlayerAttack);
    r.Operation("FinishSpawning", &Enemy::FinishSpawning);
    r.Operation("LookAtPlayer", &Enemy::LookAtPlayer);
    r.Operation("Hit", &Enemy::Hit);
    r.Operation("Die", &Enemy::Die);
    r.Operation("EatingPlayer", &Enemy::EatingPlayer);
    r.Operation("DismissDetectPlayer", &Enemy::DismissDetectPlayer);
    r.Operation("DetectPlayer", &Enemy::DetectPlayer);
    r.Operation("Parachute", &Enemy::Parachute);
    r.Operation("UnShock", &Enemy::UnShock);
    r.Operation("BurnOut", &Enemy::BurnOut);
    r.Operation("AnimSetTrigger", &Enemy::AnimSetTrigger);
    r.Operation("IPlay", &Enemy::IPlay);
    r.Operation("IGameOver", &Enemy::IGameOver);
    r.Operation("IOnRespawn", &Enemy::IOnRespawn);
}

void Enemy::OnEnable() {
    isPlaying = true;
}

// Order matters here: the components are fetched and the walking speed is set before the opening
// behaviour and action, which may use or override them.
void Enemy::Start() {
    controller = GetComponent<Controller2D>();
    currentHealth = maxHealth;
    moveSpeed = walkSpeed;

    const float startX = transform()->position().x;
    // The tuned limits are distances from the starting point and become world positions here.
    // Starting at x 10 with 2 to the left and 3 to the right gives a patrol from 8 to 13.
    _patrolLimitLeft = startX - patrolLimitLeft;
    _patrolLimitRight = startX + patrolLimitRight;

    // A flyer takes its motion without controller physics or gravity, so a tuned gravity value is
    // overwritten.
    if (enemyType == ENEMYTYPE::FLY) {
        if (controller) {
            controller->HandlePhysic = false;
        }
        gravity = 0;
    }

    // The bar is a separate object that is handed this transform and an offset. Without the
    // template healthBar stays null, which the later uses check for.
    if (const GameObject* bar = Resources::LoadTemplate(kHealthBarPath)) {
        GameObject* copy =
            Engine::Current().Instantiate(*bar, transform()->position(), Quaternion::identity());
        healthBar = copy->GetComponent<HealthBarEnemyNew>();
        if (healthBar) {
            healthBar->Init(transform(), Vector3(healthBarOffset.x, healthBarOffset.y, 0));
        }
    }

    // An animator set in the data wins; otherwise the one on this object is used, and there may be
    // none.
    if (!anim) {
        anim = GetComponent<Animator>();
    }
    shakingHelper = GetComponent<ShakingHelper>();
    // The shaker stays disabled until Shoking turns it on, and UnShock disables it again.
    if (shakingHelper) {
        shakingHelper->SetEnabled(false);
    }
    checkTarget = GetComponent<CheckTargetHelper>();

    if (enemyType == ENEMYTYPE::INWATER) {
        SetupWaterLimit();
    }
    if (warningIconDetectPlayer) {
        warningIconDetectPlayer->SetActive(false);
    }

    // Picks the opening state. This comes before startAction, so a chase started there can replace
    // the state chosen here.
    switch (startBehavior) {
        case STARTBEHAVIOR::NONE:
            SetEnemyState(ENEMYSTATE::WALK);
            break;
        case STARTBEHAVIOR::EATING:
            EatingPlayer();
            break;
        case STARTBEHAVIOR::BURROWUP:
            SoundManager::PlaySfx(soundSpawn);
            SetEnemyState(ENEMYSTATE::SPAWNING);
            AnimSetTrigger("spawn");
            // The enemy stays in SPAWNING for spawnDelay seconds. FinishSpawning then lets it
            // walk, unless something else changed its state in the meantime.
            Invoke("FinishSpawning", &Enemy::FinishSpawning, spawnDelay);
            break;
        case STARTBEHAVIOR::PARACHUTE:
            SetEnemyState(ENEMYSTATE::WALK);
            Parachute(true);
            break;
        case STARTBEHAVIOR::JUMPUP:
            SetEnemyState(ENEMYSTATE::WALK);
            // Only the upward speed is set here; moving the enemy with it is up to the subclass.
            velocity.y = jumpShowUpForce;
            break;
    }

    switch (startAction) {
        case STARTACTION::CHASING:
            DetectPlayer(0);
            break;
        case STARTACTION::AIMPLAYER:
            // Overrides the walking speed assigned at the top of Start, so the enemy aims from
            // where it stands.
            moveSpeed = 0;
            allowLookAtPlayer = true;
            break;
        case STARTACTION::PATROL:
        case STARTACTION::STAND:
            break;
    }
}

// Finds the water zone around the enemy with a tiny circle and keeps a ceiling one unit below its
// top edge: a zone reaching up to y 4 gives a limit of 3. If no zone is found, an error is logged
// and waterLimitUp keeps its value.
void Enemy::SetupWaterLimit() {
    const Vector2 at = transform()->position();
    const RaycastHit2D hit =
        Physics2D::CircleCast(at, kWaterProbeRadius, Vector2::zero(), 0, waterLayer);
    if (hit) {
        const auto* box = hit.collider->gameObject()->GetComponent<BoxCollider2D>();
        const Rect bounds = box ? box->bounds() : hit.collider->bounds();
        waterLimitUp = bounds.yMax() - kWaterSurfaceMargin;
    } else {
        Log::Error("YOU NEED PLACE THIS: " + gameObject()->name() + " TO A WATER ZONE");
    }
}

// The effect damage is taken once per frame and is not scaled by the frame time, so the same value
// drains faster at a higher frame rate.
void Enemy::Update() {
    if (enemyEffect == ENEMYEFFECT::BURNING) {
        ApplyEffectDamage(damageBurningPerFrame);
    } else if (enemyEffect == ENEMYEFFECT::SHOKING) {
        ApplyEffectDamage(damageShockingPerFrame);
    }
    if (healthBar) {
        // The bar mirrors with its owner; depth 0 keeps it flat.
        Transform& bar = healthBar->gameObject()->transform();
        const Vector3 s = bar.localScale();
        const float sign = Mathf::Sign(transform()->lossyScale().x);
        // Taking the absolute value before applying the sign keeps the bar from flipping back and
        // forth on successive frames.
        bar.SetLocalScale(Vector3(Mathf::Abs(s.x) * sign, s.y, 0));
    }
}

// Skips TakeDamage, so the drain triggers no hit reaction, hit effect or knock-back, and
// isStopping does not hold it off.
void Enemy::ApplyEffectDamage(float damage) {
    // An effect may still be running when the enemy dies; without this test Die would run again on
    // each frame, with its drops and sounds.
    if (enemyState == ENEMYSTATE::DEATH) {
        return;
    }
    LoseHealth(damage);
    ShowHealth();
    if (currentHealth <= 0) {
        Die();
    }
}

// The fraction of the damage is dropped, so health 10 with damage 2.7 leaves 8. The result may go
// below zero, and callers test for zero or less.
void Enemy::LoseHealth(float damage) {
    // Only whole points count. A kill-anything shot carries the largest int: the health must
    // not overflow.
    const double left =
        static_cast<double>(currentHealth) - std::trunc(static_cast<double>(damage));
    // The subtraction is done in double and clamped before the cast, because converting an
    // out-of-range value to int is undefined. Health -5 minus the largest int would fall below
    // INT_MIN and is held there.
    currentHealth = static_cast<int>(
        std::clamp(left, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void Enemy::ShowHealth() {
    if (healthBar) {
        // Passes the bar a fraction, such as 0.75 for 3 of 4. A maximum of zero gives 0 instead of
        // a division by zero, and an overkill gives a negative fraction.
        healthBar->UpdateValue(maxHealth > 0 ? static_cast<float>(currentHealth) /
                                                   static_cast<float>(maxHealth)
                                             : 0.0f);
    }
}

// Shows a pooled copy of an effect at a position. An unset effect, or a pool that returns nothing,
// just means that no effect appears.
void Enemy::ShowPooled(const Ref<GameObject>& fx, Vector3 at) const {
    if (!fx) {
        return;
    }
    if (GameObject* copy = SpawnSystemHelper::GetNextObject(fx.get(), true)) {
        copy->transform().SetPosition(at);
    }
}

void Enemy::TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 /*hitPoint*/) {
    TakeDamage(static_cast<float>(damage), force, instigator, transform()->position(),
               BulletFeature::Normal);
}

// Applies one hit: guards, health loss, effects, health bar, then the outcome. Survivors react
// through Hit, an explosive end removes the object at once, and other deaths go through Die.
// Subclasses can override this overload, and the integer one forwards to it.
void Enemy::TakeDamage(float damage, Vector2 force, GameObject* /*instigator*/, Vector2 hitPosition,
                       BulletFeature bulletType) {
    if (isDead || enemyState == ENEMYSTATE::DEATH || isStopping) {
        return;
    }
    LoseHealth(damage);
    // Stored before any reaction runs, since Hit passes knockBackForce on and Die places the
    // frozen effect at hitPos.
    hitPos = hitPosition;
    knockBackForce = force;

    if (hitFX) {
        // Each axis is scattered on its own around the hit point: a spread of 0.2 moves the effect
        // by up to 0.2 either way. The blood puddle below scatters around the enemy's own position
        // instead.
        const Vector3 at(hitPos.x + Random::Range(-randomHitPoint.x, randomHitPoint.x),
                         hitPos.y + Random::Range(-randomHitPoint.y, randomHitPoint.y), 0);
        ShowPooled(hitFX, at);
    }
    if (bloodPuddleFX) {
        const Vector3 p = transform()->position();
        ShowPooled(
            bloodPuddleFX,
            p + Vector3(Random::Range(-randomBloodPuddlePoint.x, randomBloodPuddlePoint.x),
                        Random::Range(-randomBloodPuddlePoint.y, randomBloodPuddlePoint.y), 0));
    }

    bool explosive = false;
    if (bulletType == BulletFeature::Explosion) {
        explosive = true;
    } else if (bulletType == BulletFeature::Shocking) {
        Shoking(Time::deltaTime() * damage, gameObject());
    }

    // The bar is refreshed before the outcome is decided, so it also shows the last blow.
    ShowHealth();

    if (currentHealth > 0) {
        Hit();
        return;
    }

    // Any one of the three is enough: an explosive shot, a blow-up death or a bomber. This branch
    // returns without calling Die, so the item drop, dieFX and the death sound do not take place.
    if (explosive || dieBehavior == DIEBEHAVIOR::BLOWUP || attackType == ATTACKTYPE::BOMBER) {
        if (!explosionFX.empty()) {
            const Ref<GameObject>& fx = Random::Pick(explosionFX);
            if (fx) {
                Engine::Current().Instantiate(*fx, transform()->position(), Quaternion::identity());
            }
        }
        if (attackType == ATTACKTYPE::BOMBER) {
            // The blow-up has to come before RemoveSelf, because the attack component belongs to
            // the object being destroyed.
            if (auto* bomber = GetComponent<EnemyBomberAttack>()) {
                bomber->BlowUp();
            }
        }
        RemoveSelf();
        return;
    }

    if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
        // Replaces the current velocity with a straight upward launch and turns the controller's
        // physics handling off, before Die marks the enemy as dead.
        velocity = Vector3(0, kFalloutLaunchSpeed, 0);
        if (controller) {
            controller->HandlePhysic = false;
        }
    }
    Die();
}

// Plays the hit sound and picks the reaction of an enemy that survived. ChasePlayer has no further
// effect on one that has already noticed the player, because DetectPlayer returns early.
void Enemy::Hit() {
    SoundManager::PlaySfx(soundHit);
    switch (hitBehavior) {
        case HITBEHAVIOR::ChasePlayer:
            DetectPlayer(0);
            break;
        case HITBEHAVIOR::CANKNOCKBACK:
            KnockBack(knockBackForce);
            break;
        case HITBEHAVIOR::NONE:
            break;
    }
}

// Marks the enemy dead and shows its death, but does not remove the object. An override should
// still call this version or do the same work, because TakeDamage and ApplyEffectDamage rely on
// the flags and state set here.
void Enemy::Die() {
    isPlaying = false;
    // Kept apart from the state because SetEnemyState can refuse DEATH for an eating enemy while
    // the game is not playing.
    isDead = true;
    isPlayerDetected = false;
    SetEnemyState(ENEMYSTATE::DEATH);
    Parachute(false);
    if (warningIconDetectPlayer) {
        warningIconDetectPlayer->SetActive(false);
    }

    if (dieFX) {
        Engine::Current().Instantiate(*dieFX, transform()->position(),
                                      dieFX->transform().rotation());
    }
    // Drops are optional: an enemy without an EnemySpawnItem component leaves nothing.
    if (auto* drops = GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }

    // Uses hitPos from the latest hit, so the effect appears where the shot landed and not at the
    // enemy's centre.
    if (enemyEffect == ENEMYEFFECT::FREEZE && dieFrozenFX) {
        ShowPooled(dieFrozenFX, Vector3(hitPos.x, hitPos.y, 0));
    }
    if (enemyEffect == ENEMYEFFECT::SHOKING) {
        // Stops the shaking and clears the effect to NONE, so the test below then picks the
        // ordinary death sound.
        UnShock();
    }

    if (enemyEffect == ENEMYEFFECT::EXPLOSION) {
        PlayDeathExplosion();
        SoundManager::PlaySfx(soundDieBlow);
    } else {
        SoundManager::PlaySfx(soundDie);
    }
}

void Enemy::PlayDeathExplosion() {
    const Vector3 p = transform()->position();
    if (bloodPuddleFX) {
        // The limit is rolled again on every pass. Counts 0 and 1 always pass because a roll is at
        // least 2, count 2 needs a roll of 3 or 4, and count 3 needs a 4, so two to four puddles
        // are tried.
        for (int placed = 0;
             placed < Random::RangeInclusive(kExplosionBloodMin, kExplosionBloodMax); ++placed) {
            ShowPooled(
                bloodPuddleFX,
                p + Vector3(
                        Random::Range(-2 * randomBloodPuddlePoint.x, 2 * randomBloodPuddlePoint.x),
                        Random::Range(-2 * randomBloodPuddlePoint.y, 2 * randomBloodPuddlePoint.y),
                        0));
        }
    }
    if (!explosionFX.empty()) {
        for (int placed = 0; placed < Random::RangeInclusive(kExplosionFxMin, kExplosionFxMax);
             ++placed) {
            const Ref<GameObject>& fx = Random::Pick(explosionFX);
            // An unset entry in the list still uses up one of the tries.
            if (!fx) {
                continue;
            }
            if (GameObject* copy = SpawnSystemHelper::GetNextObject(fx.get(), false)) {
                // The copy is moved while still inactive, so it does not show for a moment at its
                // previous place.
                copy->transform().SetPosition(p);
                copy->SetActive(true);
            }
        }
    }
}

void Enemy::RemoveSelf() {
    Engine::Current().Destroy(gameObject());
}

// Starts the reaction to the player once. While isPlayerDetected is set further calls do nothing,
// so repeated hits neither replay the sound nor start a second routine; DismissDetectPlayer or Die
// clears the flag.
void Enemy::DetectPlayer(float delayChase) {
    if (isPlayerDetected) {
        return;
    }
    isPlayerDetected = true;
    SoundManager::PlaySfx(soundDetectPlayer);
    StartRoutine(DelayBeforeChasePlayer(delayChase));
}

// Holds the enemy idle under the warning icon for the delay, then lets it walk or, for
// RushIntoPlayer, sends it at the player.
Routine Enemy::DelayBeforeChasePlayer(float delay) {
    SetEnemyState(ENEMYSTATE::IDLE);
    if (warningIconDetectPlayer) {
        warningIconDetectPlayer->SetActive(true);
    }
    co_await WaitForSeconds{delay};

    if (warningIconDetectPlayer) {
        warningIconDetectPlayer->SetActive(false);
    }
    // An attack that began during the wait keeps its state, and neither the walk nor the rush
    // follows.
    if (enemyState == ENEMYSTATE::ATTACK) {
        co_return;
    }
    SetEnemyState(ENEMYSTATE::WALK);

    if (detectPlayerAct != DETECTPLAYER::RushIntoPlayer) {
        co_return;
    }
    AnimSetTrigger("rushIntoPlayer");
    Player* hero = GameManager::HeroOrNull();
    const Vector2 self = transform()->position();
    // Without a hero the enemy's own position stands in, so the rush points straight up and the
    // turn below is not needed.
    const Vector2 heroPos = hero ? Vector2(hero->transform()->position()) : self;
    rushIntoPlayerPoint = heroPos + Vector2(0, kRushAimLift);
    // The direction is fixed once, at the start of the rush. From (0, 0) towards a hero at (4, 0)
    // the aim point is (4, 0.5) and the direction about (0.99, 0.12).
    rushIntoPlayerDirection = (rushIntoPlayerPoint - self).normalized();
    SetEnemyState(ENEMYSTATE::RUSHINTOPLAYER);
    SoundManager::PlaySfx(soundRushToPlayerAttack);
    // Turns only when the hero is strictly behind; at equal x the facing stays.
    if ((isFacingRight() && heroPos.x < self.x) || (!isFacingRight() && heroPos.x > self.x)) {
        TurnAround();
    }
    // The rush is a one-way trip: the object is destroyed after this time whether or not it
    // reached anything, and without going through Die.
    Engine::Current().Destroy(gameObject(), kRushLifetime);
}

// Clears only the flag, so the next DetectPlayer call plays the sound and starts the delay again.
void Enemy::DismissDetectPlayer() {
    isPlayerDetected = false;
}

// An empty hook: Start calls it with true for the parachute opening and Die with false, so a
// subclass can open and fold the parachute.
void Enemy::Parachute(bool /*openParachute*/) {}

// Once in EATING, SetEnemyState lets the enemy out only while the game is playing.
void Enemy::EatingPlayer() {
    AnimSetBool("eating", true);
    SetEnemyState(ENEMYSTATE::EATING);
}

void Enemy::IGameOver() {
    isPlaying = false;
    // An eating enemy keeps eating after the game is over instead of going idle or walking.
    if (enemyState == ENEMYSTATE::EATING) {
        return;
    }
    SetEnemyState(playerDieBehavior == PLAYERDIEBEHAVIOR::IDLE ? ENEMYSTATE::IDLE
                                                               : ENEMYSTATE::WALK);
}

void Enemy::IOnRespawn() {
    isPlaying = true;
    // An eating enemy accepts this change only if the game state is already Playing when the event
    // arrives.
    SetEnemyState(ENEMYSTATE::WALK);
    DismissDetectPlayer();
}

// Ends a burn or a shock before freezing. That happens before the canBeFreeze test, so an enemy
// immune to freezing still loses its current effect. A second freeze is ignored and does not
// lengthen the first.
void Enemy::Freeze(GameObject* /*instigator*/) {
    if (enemyEffect == ENEMYEFFECT::SHOKING) {
        UnShock();
    } else if (enemyEffect == ENEMYEFFECT::FREEZE) {
        return;
    } else if (enemyEffect == ENEMYEFFECT::BURNING) {
        SetEnemyEffect(ENEMYEFFECT::NONE);
    }
    if (!canBeFreeze) {
        return;
    }
    SetEnemyEffect(ENEMYEFFECT::FREEZE);
    if (anim) {
        // Stops the animation in its current pose. SetEnemyEffect enables it again when the effect
        // changes from FREEZE to another.
        anim->SetEnabled(false);
    }
    StartRoutine(UnFreezeCo());
}

Routine Enemy::UnFreezeCo() {
    if (enemyEffect == ENEMYEFFECT::FREEZE) {
        // The hold is one second shorter than the tuned time: 5 gives a wait of 4 seconds.
        co_await WaitForSeconds{timeFreeze - 1};
        // A burn or shock may have replaced the freeze during the wait, and this timer must not
        // end that one.
        if (enemyEffect == ENEMYEFFECT::FREEZE) {
            SetEnemyEffect(ENEMYEFFECT::NONE);
        }
    }
}

// Starts a burn in place of a shock or freeze. While already burning the call is ignored, so
// neither the damage nor the timer is renewed.
void Enemy::Burning(float damage, GameObject* /*instigator*/) {
    if (enemyEffect == ENEMYEFFECT::BURNING) {
        return;
    }
    if (enemyEffect == ENEMYEFFECT::SHOKING) {
        UnShock();
    } else if (enemyEffect == ENEMYEFFECT::FREEZE) {
        SetEnemyEffect(ENEMYEFFECT::NONE);
    }
    if (!canBeBurn) {
        return;
    }
    // Overwrites the tuned value, which Update then reads on each frame of the burn.
    damageBurningPerFrame = damage;
    SetEnemyEffect(ENEMYEFFECT::BURNING);
    StartRoutine(BurnOutCo());
}

// Waits one second less than timeBurn, so 2 gives 1 second, and then ends the burn. An enemy found
// dead at that point is removed from the scene too, whatever killed it.
Routine Enemy::BurnOutCo() {
    if (enemyEffect == ENEMYEFFECT::BURNING) {
        co_await WaitForSeconds{timeBurn - 1};
    }
    if (enemyState == ENEMYSTATE::DEATH) {
        BurnOut();
        RemoveSelf();
    }
    BurnOut();
}

// Clears the effect only if it is still burning, so a freeze or shock that took over stays.
void Enemy::BurnOut() {
    if (enemyEffect == ENEMYEFFECT::BURNING) {
        SetEnemyEffect(ENEMYEFFECT::NONE);
    }
}

// Follows the same pattern as Burning: no renewal while active, the older effect is ended first,
// and the immunity test comes after that.
void Enemy::Shoking(float damage, GameObject* /*instigator*/) {
    if (enemyEffect == ENEMYEFFECT::SHOKING) {
        return;
    }
    if (enemyEffect == ENEMYEFFECT::BURNING || enemyEffect == ENEMYEFFECT::FREEZE) {
        SetEnemyEffect(ENEMYEFFECT::NONE);
    }
    if (!canBeShock) {
        return;
    }
    damageShockingPerFrame = damage;
    SetEnemyEffect(ENEMYEFFECT::SHOKING);
    if (shakingHelper) {
        // The shaker was disabled in Start and has to be enabled before the shake is started.
        shakingHelper->SetEnabled(true);
        shakingHelper->DoShake(true);
    }
    StartRoutine(UnShockCo());
}

Routine Enemy::UnShockCo() {
    if (enemyEffect == ENEMYEFFECT::SHOKING) {
        // Waits for the full tuned time, unlike the freeze and burn timers.
        co_await WaitForSeconds{timeShocking};
        UnShock();
    }
}

// Reached from the timer, from Freeze and Burning when they take over, and from Die. The guard
// lets a timer that finds the shock already replaced leave the new effect alone.
void Enemy::UnShock() {
    if (enemyEffect != ENEMYEFFECT::SHOKING) {
        return;
    }
    SetEnemyEffect(ENEMYEFFECT::NONE);
    if (shakingHelper) {
        shakingHelper->StopShake();
        shakingHelper->SetEnabled(false);
    }
}

void Enemy::SetEnemyState(ENEMYSTATE state) {
    // An eating enemy is locked in that state while the game is not playing, and requests are
    // dropped without notice. Code that needs a change to have happened must check enemyState
    // afterwards.
    if (enemyState == ENEMYSTATE::EATING && !IsGamePlaying()) {
        return;
    }
    enemyState = state;
}

void Enemy::SetEnemyEffect(ENEMYEFFECT effect) {
    // Read before the assignment below, which overwrites the old effect.
    const bool wasFrozen = enemyEffect == ENEMYEFFECT::FREEZE;
    enemyEffect = effect;
    // The animation stops with a freeze and runs again once it ends, whatever ended it.
    if (wasFrozen && effect != ENEMYEFFECT::FREEZE && anim) {
        anim->SetEnabled(true);
    }
}

void Enemy::FinishSpawning() {
    // The call comes late, by spawnDelay; an enemy that died or was given another state by then is
    // left as it is.
    if (enemyState == ENEMYSTATE::SPAWNING && isPlaying) {
        SetEnemyState(ENEMYSTATE::WALK);
    }
}

void Enemy::LookAtPlayer() {
    allowLookAtPlayer = true;
}

// Two tests cover the wrap at 360 degrees: yaw 0 passes the first, yaw 350 passes the second
// because it is 10 away from 360, and yaw 180 fails both. Exactly 90 or 270 counts as left.
bool Enemy::isFacingRight() const {
    return Mathf::Abs(transform()->eulerAngles().y) < 90.0f ||
           Mathf::Abs(transform()->eulerAngles().y - 360.0f) < 90.0f;
}

void Enemy::TurnAround() {
    // Sets all three angles, so any tilt about x or z is reset as well.
    transform()->SetEulerAngles(Vector3(0, isFacingRight() ? kFacingLeftYaw : 0, 0));
}

void Enemy::AnimSetTrigger(const std::string& name) {
    if (anim) {
        anim->SetTrigger(name);
    }
}

void Enemy::AnimSetBool(const std::string& name, bool value) {
    if (anim) {
        anim->SetBool(name, value);
    }
}

void Enemy::AnimSetFloat(const std::string& name, float value) {
    if (anim) {
        anim->SetFloat(name, value);
    }
}

void Enemy::WriteTrace(nlohmann::ordered_json& entry) const {
    entry["facing"] = isFacingRight() ? 1 : -1;
    // The state's number is used as an index into the name table, so the enum and its
    // DF_ENUM_NAMES list must stay in the same order.
    entry["state"] = EnumNames<ENEMYSTATE>::Get()[static_cast<size_t>(enemyState)];
    const char* effect = nullptr;
    switch (enemyEffect) {
        case ENEMYEFFECT::FREEZE:
            effect = "frozen";
            break;
        case ENEMYEFFECT::BURNING:
            effect = "burning";
            break;
        case ENEMYEFFECT::SHOKING:
            effect = "shocked";
            break;
        // NONE and EXPLOSION have no label and are written as a JSON null.
        default:
            break;
    }
    entry["effect"] = effect ? nlohmann::ordered_json(effect) : nlohmann::ordered_json(nullptr);
    entry["health"] = currentHealth;
    entry["maxHealth"] = maxHealth;
}

DF_REGISTER_COMPONENT(Enemy);

}  // namespace df

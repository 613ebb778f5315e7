/*
 * Declares the enemy base class with its modes, tuning and run-time state. The enums choose among
 * behaviours at fixed points: at the start, on noticing the player, on a hit, on death and on game
 * over. Tuning fields are loaded by name, and Start turns some of them into run-time values.
 * Subclasses add movement and attacks by overriding the virtual methods and the empty FixedUpdate,
 * and share velocity, enemyState and the detection flags with the base.
 */
#pragma once

#include <string>
#include <vector>

#include "common/BulletFeature.h"
#include "common/ICanTakeDamage.h"
#include "common/IListener.h"
#include "common/ITraceable.h"
#include "enemies/ICanBurn.h"
#include "enemies/ICanFreeze.h"
#include "enemies/ICanShock.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

// The numbers run from 0 without gaps because WriteTrace uses them to index the name list at the
// end of the header. A new state must be added in both places.
enum class ENEMYSTATE : int {
    SPAWNING = 0,
    IDLE = 1,
    ATTACK = 2,
    RUSHINTOPLAYER = 3,
    WALK = 4,
    RUN = 5,
    HIT = 6,
    DEATH = 7,
    EATING = 8
};
// An enemy carries one effect at a time, so a new one replaces the old. SetEnemyEffect is the
// place to change it, since it also restarts a frozen animator.
enum class ENEMYEFFECT : int { NONE = 0, BURNING = 1, FREEZE = 2, SHOKING = 3, EXPLOSION = 4 };
// Read once in Start, before STARTACTION.
enum class STARTBEHAVIOR : int { NONE = 0, EATING = 1, BURROWUP = 2, PARACHUTE = 3, JUMPUP = 4 };
enum class STARTACTION : int { PATROL = 0, AIMPLAYER = 1, CHASING = 2, STAND = 3 };
enum class ATTACKTYPE : int {
    RANGE = 0,
    MELEE = 1,
    THROW = 2,
    CALLMINION = 3,
    BOMBER = 4,
    NONE = 5
};
// The base class itself acts only on RushIntoPlayer; with the other values it goes back to WALK
// after the delay.
enum class DETECTPLAYER : int {
    WalkAndCheckAttack = 0,
    RunAndCheckAttack = 1,
    RushIntoPlayer = 2,
    Alarm = 3
};
enum class DISMISSDETECTPLAYER : int { WalkAndPatrol = 0, RunAndPatrol = 1, Stand = 2 };
enum class HITBEHAVIOR : int { ChasePlayer = 0, NONE = 1, CANKNOCKBACK = 2 };
enum class DIEBEHAVIOR : int { NORMAL = 0, BLOWUP = 1, FALLOUT = 2 };
// On game over IDLE makes the enemy stand, and the other value sends it to WALK.
enum class PLAYERDIEBEHAVIOR : int { IDLE = 0, EATING = 1 };
enum class ENEMYTYPE : int { ONGROUND = 0, INWATER = 1, FLY = 2 };

class Animator;
class CheckTargetHelper;
class Controller2D;
class EnemyBomberAttack;
class EnemyCallMinion;
class EnemyMeleeAttack;
class EnemyRangeAttack;
class EnemyThrowAttack;
class GameObject;
class HealthBarEnemyNew;
class ShakingHelper;

// The common base of the configurable enemies: health and hits, death and its looks,
// noticing the hero (with a warning delay or a kamikaze rush), freeze, burn and shock, the
// floating health bar and the level events. It moves nothing itself: subclasses integrate
// `velocity` through `controller` using the tuning fields below.
class Enemy : public Component,
              public ICanTakeDamage,
              public IListener,
              public ICanFreeze,
              public ICanBurn,
              public ICanShock,
              public ITraceable {
  public:
    static constexpr const char* kHealthBarPath = "HealthBar";

    // Tuning, set per placed enemy.
    STARTACTION startAction = STARTACTION::PATROL;
    STARTBEHAVIOR startBehavior = STARTBEHAVIOR::NONE;
    // BOMBER also changes death in the base class: such an enemy blows up at zero health whatever
    // dieBehavior says.
    ATTACKTYPE attackType = ATTACKTYPE::RANGE;
    DETECTPLAYER detectPlayerAct = DETECTPLAYER::WalkAndCheckAttack;
    DISMISSDETECTPLAYER dismissDetectPlayerAct = DISMISSDETECTPLAYER::WalkAndPatrol;
    HITBEHAVIOR hitBehavior = HITBEHAVIOR::ChasePlayer;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    PLAYERDIEBEHAVIOR playerDieBehavior = PLAYERDIEBEHAVIOR::IDLE;
    // Seconds spent in SPAWNING, used by the BURROWUP start only.
    float spawnDelay = 1;
    ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
    Ref<Animator> anim;
    int maxHealth = 1;
    // Set to 0 in Start for flying enemies.
    float gravity = 35;
    float walkSpeed = 3;
    float runSpeed = 5;
    float jumpShowUpForce = 10;
    bool onlyMoveWhenGrounded = false;
    float delayAttackWhenDetectPlayer = 0.5f;
    float dismissPlayerDistance = 10;
    float dismissPlayerWhenStandSecond = 5;
    Ref<GameObject> warningIconDetectPlayer;
    Vector2 chasingOffset{1.2f, 1};
    float rushIntoPlayerSpeed = 10;
    LayerMask waterLayer;
    float sockingTime = 0.5f;
    bool canBeFallDown = false;
    Ref<GameObject> dieFX;
    Ref<GameObject> hitFX;
    Ref<GameObject> bloodPuddleFX;
    // One entry is picked at random for each explosion; entries may be unset and an empty list
    // shows nothing.
    std::vector<Ref<GameObject>> explosionFX;
    // Largest offset to either side on each axis, not a full width.
    Vector2 randomHitPoint{0.2f, 0.2f};
    Vector2 randomBloodPuddlePoint{0.5f, 0.25f};
    float waitingTurn = 0.5f;
    // Distances from the starting position, both given as positive numbers; the underscored fields
    // below hold the resulting world x values.
    float patrolLimitLeft = 2;
    float patrolLimitRight = 3;
    float parachuteSpeedPercent = 0.2f;
    Ref<GameObject> parachuteObj;
    Vector2 healthBarOffset{0, 1.5f};
    bool canBeFreeze = true;
    // Seconds; the coroutine subtracts 1 from this and from timeBurn, so values of 1 or less leave
    // no hold time.
    float timeFreeze = 5;
    Ref<GameObject> dieFrozenFX;
    bool canBeBurn = true;
    float timeBurn = 2;
    // Replaced by the damage argument each time Burning takes effect, as is damageShockingPerFrame
    // by Shoking.
    float damageBurningPerFrame = 0;
    bool canBeShock = true;
    float timeShocking = 2;
    float damageShockingPerFrame = 0;
    std::vector<AudioClipPtr> soundDetectPlayer;
    std::vector<AudioClipPtr> soundHit;
    std::vector<AudioClipPtr> soundDie;
    std::vector<AudioClipPtr> soundDieBlow;
    std::vector<AudioClipPtr> soundSpawn;
    AudioClipPtr soundRushToPlayerAttack;

    // Run-time state.
    ENEMYSTATE enemyState = ENEMYSTATE::SPAWNING;
    ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
    // Whole points, filled from maxHealth in Start; it may drop below zero on an overkill.
    int currentHealth = 0;
    float moveSpeed = 0;
    Vector3 velocity;
    float velocityXSmoothing = 0;
    Vector2 hitPos;
    // The force of the latest accepted hit, kept so that Hit can pass it to KnockBack.
    Vector2 knockBackForce;
    Vector2 rushIntoPlayerPoint;
    // A unit vector fixed when the rush begins; multiplying it by rushIntoPlayerSpeed is left to
    // the subclass.
    Vector2 rushIntoPlayerDirection;
    float countingStanding = 0;
    bool isWaiting = false;
    float waitingTime = 0;
    float _patrolLimitLeft = 0;
    float _patrolLimitRight = 0;
    // Highest y for a water enemy, set in Start only if a water zone was found.
    float waterLimitUp = 0;

    // Start fills controller, checkTarget, healthBar and shakingHelper, each of which may stay
    // null. The attack references between them are not set by this class.
    Ref<Controller2D> controller;
    Ref<CheckTargetHelper> checkTarget;
    Ref<EnemyRangeAttack> rangeAttack;
    Ref<EnemyMeleeAttack> meleeAttack;
    Ref<EnemyBomberAttack> bomberAttack;
    Ref<EnemyThrowAttack> throwAttack;
    Ref<EnemyCallMinion> callMinion;
    Ref<HealthBarEnemyNew> healthBar;
    Ref<ShakingHelper> shakingHelper;

    // Properties.
    bool isPlayerDetected = false;
    // True from OnEnable or a respawn until death or game over.
    bool isPlaying = false;
    bool isDead = false;
    // Set by other components: while true the enemy ignores damage and stands still.
    bool isStopping = false;
    // Switched on by the AIMPLAYER start or by LookAtPlayer; the turning itself is not done in
    // this class.
    bool allowLookAtPlayer = false;

    // Lifecycle.
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override {}

    // Overridable reactions.
    virtual void DetectPlayer(float delayChase);
    virtual void DismissDetectPlayer();
    virtual void Parachute(bool openParachute);
    virtual void Hit();
    // Does nothing here, so CANKNOCKBACK shows an effect only in a subclass that overrides it.
    virtual void KnockBack(Vector2 /*force*/) {}
    virtual void Die();
    // The one damage entry of the game: forwards as a normal hit at the enemy's position.
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    // The full form of a hit, with position and bullet type. Overriding it catches hits from the
    // integer overload too, but not the drain of burning and shocking.
    virtual void TakeDamage(float damage, Vector2 force, GameObject* instigator,
                            Vector2 hitPosition, BulletFeature bulletType);
    virtual void EatingPlayer();

    // Level events.
    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override;
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    // Status effects.
    void Freeze(GameObject* instigator) override;
    void Burning(float damage, GameObject* instigator) override;
    void Shoking(float damage, GameObject* instigator) override;
    void UnShock();
    void BurnOut();

    // May leave the state unchanged for an eating enemy, so do not assume the request was granted.
    void SetEnemyState(ENEMYSTATE state);
    void SetEnemyEffect(ENEMYEFFECT effect);
    void FinishSpawning();
    void LookAtPlayer();
    bool isFacingRight() const;

    TraceGroup traceGroup() const override { return TraceGroup::Enemy; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;
    void AnimSetTrigger(const std::string& name);
    void AnimSetBool(const std::string& name, bool value);
    void AnimSetFloat(const std::string& name, float value);

    static void Reflect(Reflector<Enemy>& r);

  protected:
    // Per-frame health loss of burning and shocking.
    void ApplyEffectDamage(float damage);
    // Turns around about the vertical axis.
    void TurnAround();
    // Destroys the object directly, with no death effects or drops.
    void RemoveSelf();

    Routine DelayBeforeChasePlayer(float delay);
    Routine UnFreezeCo();
    Routine BurnOutCo();
    Routine UnShockCo();

  private:
    void LoseHealth(float damage);
    // Raises the aim point above the hero's position, in world units.
    static constexpr float kRushAimLift = 0.5f;
    // Seconds from the start of a rush until the enemy is destroyed.
    static constexpr float kRushLifetime = 2;
    static constexpr float kFalloutLaunchSpeed = 8;
    static constexpr float kWaterProbeRadius = 0.1f;
    static constexpr float kWaterSurfaceMargin = 1;
    // Both ends are inclusive, here and for the explosion effects.
    static constexpr int kExplosionBloodMin = 2;
    static constexpr int kExplosionBloodMax = 4;
    static constexpr int kExplosionFxMin = 1;
    static constexpr int kExplosionFxMax = 2;

    void SetupWaterLimit();
    void ShowHealth();
    void ShowPooled(const Ref<GameObject>& fx, Vector3 at) const;
    void PlayDeathExplosion();
};

}  // namespace df

// Each list must name the values in the order of their numbers, because lookups go by position.
DF_ENUM_NAMES(df::ENEMYSTATE, SPAWNING, IDLE, ATTACK, RUSHINTOPLAYER, WALK, RUN, HIT, DEATH,
              EATING);
DF_ENUM_NAMES(df::ENEMYEFFECT, NONE, BURNING, FREEZE, SHOKING, EXPLOSION);
DF_ENUM_NAMES(df::STARTBEHAVIOR, NONE, EATING, BURROWUP, PARACHUTE, JUMPUP);
DF_ENUM_NAMES(df::STARTACTION, PATROL, AIMPLAYER, CHASING, STAND);
DF_ENUM_NAMES(df::ATTACKTYPE, RANGE, MELEE, THROW, CALLMINION, BOMBER, NONE);
DF_ENUM_NAMES(df::DETECTPLAYER, WalkAndCheckAttack, RunAndCheckAttack, RushIntoPlayer, Alarm);
DF_ENUM_NAMES(df::DISMISSDETECTPLAYER, WalkAndPatrol, RunAndPatrol, Stand);
DF_ENUM_NAMES(df::HITBEHAVIOR, ChasePlayer, NONE, CANKNOCKBACK);
DF_ENUM_NAMES(df::DIEBEHAVIOR, NORMAL, BLOWUP, FALLOUT);
DF_ENUM_NAMES(df::PLAYERDIEBEHAVIOR, IDLE, EATING);
DF_ENUM_NAMES(df::ENEMYTYPE, ONGROUND, INWATER, FLY);

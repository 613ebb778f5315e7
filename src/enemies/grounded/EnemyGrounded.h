#pragma once

#include <vector>

#include "common/ICanTakeDamage.h"
#include "common/IListener.h"
#include "common/ITraceable.h"
#include "enemies/Enemy.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class Animator;
class CheckTargetHelper;
class Controller2D;
class GameObject;
class HealthBarEnemyNew;
class SmartProjectileAttack;

enum class WeaponsType : int {
    None = 0,
    Melee = 1,
    Fire = 2,
    Throw = 3,
    FireProjectileObj = 4,
    Spawn = 5
};

// A walking enemy that carries its one weapon itself instead of an attack component: it
// patrols between two limits, stands while its sensor sees the hero and attacks every
// `attackRate` seconds. Faces right at rotation 0 about the vertical axis, left at 180.
class EnemyGrounded : public Component, public ICanTakeDamage, public IListener, public ITraceable {
  public:
    static constexpr float kGroundSmoothTime = 0.1f;
    static constexpr float kAirSmoothTime = 0.2f;
    static constexpr float kFalloutGravity = 35;
    static constexpr float kFalloutLaunchSpeed = 8;
    static constexpr float kRemoveDelay = 1;
    static constexpr float kBlowUpLift = 0.5f;
    // A force held for one physics step of the tuning's 50 Hz: the impulse of `throwForce`.
    static constexpr float kThrowForceStep = 0.02f;

    // Tuning, set per placed enemy.
    // Moving.
    float gravity = 35;        // units per second squared
    float moveSpeed = 3;       // units per second
    float waitingTurn = 0.5f;  // seconds standing at a patrol limit
    float sockingTime = 0.5f;  // seconds pushed back by a hit

    // Health and death.
    Ref<GameObject> BonusItem;
    Ref<GameObject> HurtEffect;
    Ref<GameObject> DestroyEffect;
    bool canBeFallDown = false;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float health = 50;
    Vector2 healthBarOffset{0, 1.5f};  // units from its position

    // Patrol, in units left and right of the start.
    bool doPatrol = true;
    float localLimitLeft = 3;
    float localLimitRight = 3;

    // Its weapon.
    WeaponsType attackType = WeaponsType::None;
    bool attackOnStart = false;
    Ref<CheckTargetHelper> checkTargetHelper;
    float attackRate = 2;  // seconds between attacks

    // Melee, in units.
    Ref<GameObject> meleePoint;
    float meleeAttackZone = 0.7f;
    float meleeAttackCheckPlayer = 0.1f;
    int meleeDamage = 20;

    // Shooting and throwing.
    Ref<GameObject> rangePoint;
    Ref<GameObject> rangeprojectile;
    int bulletDamage = 50;
    float bulletSpeed = 10;  // units per second
    float angleThrow = 60;   // degrees above the facing
    float throwForce = 300;
    Ref<GameObject> throwPosition;
    Ref<GameObject> _Grenade;

    // Spawning.
    Ref<GameObject> spawnPoint;
    Ref<GameObject> spawnObj;
    int maxSpawnActive = 3;

    // Sounds; volumes from 0 to 1.
    AudioClipPtr soundRangAttack;
    AudioClipPtr soundSpawnttack;
    AudioClipPtr hurtSound;
    float hurtSoundVolume = 0.5f;
    AudioClipPtr deadSound;
    float deadSoundVolume = 0.5f;

    // Run-time state.
    float currentHealth = 0;
    float limitLeft = 0;
    float limitRight = 0;
    float attackRateCounter = 0;
    bool isDetectingPlayer = false;
    bool isWaiting = false;
    float waitingTime = 0;
    Vector3 velocity;
    float velocityXSmoothing = 0;
    Vector2 _direction{1, 0};
    Vector2 pushForce;
    std::vector<Ref<GameObject>> activeSpawnedObj;
    bool isStop = false;
    bool isPlaying = false;
    bool isSocking = false;
    bool isDead = false;

    Ref<Controller2D> controller;
    Ref<Animator> anim;
    Ref<HealthBarEnemyNew> healthBar;
    Ref<SmartProjectileAttack> smartProjectile;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    virtual void HitEvent();
    virtual void Dead();

    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;

    // Animation events.
    void AnimFire();
    void AnimSpawn();

    bool isFacingRight() const;
    void Flip();
    void SetForce(float x, float y);
    void DoAttack();
    void ThrowGrenade();
    bool SpawnObject();

    TraceGroup traceGroup() const override { return TraceGroup::Enemy; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<EnemyGrounded>& r);

  private:
    Routine FirstFrameCo();
    Routine MeleeAttackCo(float delay);
    Routine PushBack(float delay);
    void Patrol();
    void AnimSetTrigger(const char* name);
    void ShowPooled(const Ref<GameObject>& fx, Vector3 at) const;
};

}  // namespace df

DF_ENUM_NAMES(df::WeaponsType, None, Melee, Fire, Throw, FireProjectileObj, Spawn);

#pragma once

#include <vector>

#include "common/ICanTakeDamage.h"
#include "common/IListener.h"
#include "enemies/bosses/BossManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class Animator;
class Boss1AttackOrder;
class CheckTargetHelper;
class Controller2D;
class GameObject;
class GhostSprites;
class HealthBarEnemyNew;
class SpriteRenderer;
class Transform;

enum class PUNCHTYPE : int { Auto = 0, OnlySpeedAttack = 1, None = 2 };
enum class DEAD_BEHAIVIOR : int { FinishLevel = 0, None = 1 };

// The Forest boss: walks after the hero, punches at close range and, when its attack order
// says so, performs one of its ten special attacks. Started by a dialog through Play().
class BOSS_1 : public BossManager, public ICanTakeDamage, public IListener {
  public:
    static constexpr const char* kHealthBarPath = "HealthBar";

    // Tuning, from the boss template.
    DEAD_BEHAIVIOR deadBehavior = DEAD_BEHAIVIOR::FinishLevel;  // explode and end the level, or not
    float speed = 1;                                            // walking, units per second
    int health = 10;                                            // hit points at the start
    Vector2 healthBarOffset{0, 1.5f};  // units from its position to the floating bar
    float gravity = 35;                // units per second squared
    float _eqTime = 0.3f;              // each death explosion's camera shake: seconds,
    float _eqSpeed = 60;               // its speed
    float _eqSize = 1.5f;              // and its size in units
    Ref<GameObject> centerPoint;       // a child at mid-body, where the dive starts and hits
    Ref<GameObject> deadFX;            // shown where it stops after a plain death
    AudioClipPtr showupSound, attackSound, deadSound, hurtSound;
    Ref<GameObject> dieExplosionFX;  // the explosions of a level-ending death
    Vector2 dieExplosionSize{2, 3};  // units either side of it and above where they land
    AudioClipPtr dieExplosionSound;
    float blinking = 1.5f;               // seconds it flashes after a hit
    Ref<SpriteRenderer> characterImage;  // the sprite that flashes

    // Melee.
    PUNCHTYPE punchType = PUNCHTYPE::Auto;  // punch whenever near, only while rushing, or never
    float MA_rate = 2;                      // seconds between punches
    float meleeDamageZone = 0.5f;           // radius in units of the punch's reach
    int givePlayerDamage = 30;              // damage of one punch
    Ref<GameObject> MeleePoint;             // the child at the centre of that reach
    std::string animMeleeAttackTrigger = "meleeAttack";  // the animator trigger of a punch

    // Teleport.
    AudioClipPtr disappearSound;
    Ref<GameObject> disappearPointGroup;  // its children are the places it may reappear at

    // Fan of stones.
    bool useTrack = false;        // stones stacked half a unit apart that home in on the hero
    float ts_timeToLive = 6;      // seconds before a stone is removed
    Ref<GameObject> Stone;        // the stone's template
    Ref<GameObject> attackPoint;  // where stones start
    int speadBullet = 5;          // stones per throw
    AudioClipPtr throwSound;

    // Rush.
    AudioClipPtr speedAttackSound;
    float speedAttackTime = 3;          // seconds it lasts
    float Speed = 5;                    // factor on the walking speed meanwhile
    bool speedAttackUseGhostFX = true;  // leaves ghost images behind it

    // Flames under the hero.
    bool useWaveAnimation = true;       // plays the "SuperAttack" animation with each wave
    Ref<GameObject> SuperAttackBullet;  // the wave, created where its template stands
    float delayPerAttack = 1.5f;        // seconds between waves
    int attackTimes = 5;                // waves per attack
    AudioClipPtr superAttackSound;

    // Rain from above.
    int numberBulletFA = 4;          // objects in the row
    float delayFA = 1;               // seconds before they fall
    float speedFA = 30;              // their falling speed, units per second
    float spaceFA = 2;               // units between them
    float distancePlayerHeadFA = 5;  // units above the hero, less under a low ceiling
    AudioClipPtr soundBPrepareFA, soundAttackFA;
    Ref<GameObject> fallingAttackBullet;  // the row's template
    LayerMask layerGround;                // the ceiling that lowers it

    // Flying attacks.
    Ref<GameObject> flyPointGroup;  // its children are the places it flies to
    float fly_speed = 3;            // units per second to get there
    float waitingBeforeAttack = 1;  // seconds hovering before the dive
    float flyAttackSpeed = 5;       // the dive, units per second
    int flyingAttackDamage = 30;    // damage where the dive lands, within a unit
    Ref<GameObject> FlyingAttackBeginFX, FlyingAttackEndFX;
    AudioClipPtr soundFlyingAttackPrepare, soundFlyingAttackExplosion, airAttackSound;
    Ref<GameObject> spreadBullet;  // the ring of shots thrown from the air, pooled
    AudioClipPtr spreadBulletAttackSound;

    // Tornado.
    std::string TA_Trigger = "tornadoAttack";  // the animator trigger of the attack
    bool TA_twoDirection = true;               // a tornado each way, or only forward
    int TA_damagePerBullet = 50;               // damage of one tornado
    float TA_bulletSpeed = 5;                  // units per second
    Ref<GameObject> TA_Tornado;                // the emitter's template
    AudioClipPtr TA_sound;
    int TA_numberOfTornado = 1;      // tornadoes per attack
    float TA_timneDelayTornado = 1;  // seconds between them
    bool TA_earthQuakeFX = true;     // shakes the camera as it casts

    // Boomerang.
    Ref<GameObject> BA_bullet;      // the boomerang's template
    Ref<GameObject> BA_startPoint;  // where it is thrown from and comes back to
    float BA_distance = 8;          // units out before it turns
    float BA_bulletSpeed = 3;       // degrees per second along its out-and-back swing of 180
    AudioClipPtr BA_soundBegin, BA_soundEnd;

    // Run-time state.
    int currentHealth = 0;
    Ref<HealthBarEnemyNew> healthBar;
    bool isDead = false;
    Vector3 velocity;
    float velocityXSmoothing = 0;
    Ref<Boss1AttackOrder> boss1AttackOrder;
    Ref<Controller2D> controller;
    Ref<Animator> anim;
    Ref<CheckTargetHelper> checkTargetHelper;
    bool moving = false;
    float mulSpeed = 1;  // the rush's factor
    bool isPlaying = false;
    bool isPlayerInRange = false;
    Vector2 _direction{1, 0};
    bool isBlinking = false;
    Ref<GhostSprites> ghostSprite;
    bool isMeleeAttacking = false;
    float ME_LastAttack = 0;
    std::vector<Vector3> disappearPoints;
    bool disapearing = false;
    bool isAttackSpeed = false;
    bool isSuperAttacking = false;
    bool isFallingObjectAttack = false;
    std::vector<Vector3> flyPoints;
    bool isFlyingAttackPrepare = false;
    Vector2 targetFlyingAttack;
    bool isFlyingAttack = false;
    bool isTornadoAttacking = false;
    bool TA_allowSpawn = false;
    Ref<GameObject> _BA_bullet;
    bool isBoomerangeAttacking = false;
    bool allowThrowObject = false;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void Play() override;
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    void IGameOver() override;

    void DisappearShowAction();
    void ThrowStoneCoAction();
    void SpeedAttackCoAction();
    void SuperAttackCoAction();
    void FallingObjectAttackCoAction();
    void FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet);
    void TORNADOAttackCoAction();
    void BoomerangAttackCoAction();

    // Animation events.
    void AnimMeleeAttack();
    void AnimThrowAttack();
    void AnimSpreadAttack();
    void AnimTornatoAttack();
    void AnimBoomerang();

    bool isFacingRight() const;
    void Flip();
    void LookAtPlayer();
    void SetMoving(bool move);
    void MeleeAttack();
    void FinishMeleeAttack();
    void DisableBoss();
    bool isDoingOtherAttacking() const;

    static void Reflect(Reflector<BOSS_1>& r);

  private:
    Routine PlayCo();
    Routine IdleDelay(float min, float max);
    Routine DisappearShowCo();
    Routine ThrowStoneCo();
    Routine SpeedAttackCo();
    Routine SuperAttackCo();
    Routine FallingObjectAttackCo();
    Routine FlyingAttackCo(bool throwStone, bool throwSpreadBullet);
    Routine TORNADOAttackCo();
    Routine BoomerangAttackCo();
    Routine BlinkEffecrCo();
    Routine BossDieBehavior();

    void TryPunch();
    void SetAnimBool(const char* name, bool value);
    void SetAnimTrigger(const std::string& name);
    static std::vector<Vector3> CollectPoints(GameObject* group);

    bool mayWalk_ = false;
};

}  // namespace df

DF_ENUM_NAMES(df::PUNCHTYPE, Auto, OnlySpeedAttack, None);
DF_ENUM_NAMES(df::DEAD_BEHAIVIOR, FinishLevel, None);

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

    DEAD_BEHAIVIOR deadBehavior = DEAD_BEHAIVIOR::FinishLevel;
    float speed = 1;
    int health = 10;
    int currentHealth = 0;
    Vector2 healthBarOffset{0, 1.5f};
    Ref<HealthBarEnemyNew> healthBar;
    float gravity = 35;
    float _eqTime = 0.3f;
    float _eqSpeed = 60;
    float _eqSize = 1.5f;
    Ref<GameObject> centerPoint;
    Ref<GameObject> deadFX;
    AudioClipPtr showupSound, attackSound, deadSound, hurtSound;
    bool isDead = false;
    Vector3 velocity;
    float velocityXSmoothing = 0;
    Ref<Boss1AttackOrder> boss1AttackOrder;
    Ref<Controller2D> controller;
    Ref<Animator> anim;
    Ref<CheckTargetHelper> checkTargetHelper;
    bool moving = false;
    float mulSpeed = 1;
    bool isPlaying = false;
    bool isPlayerInRange = false;
    Vector2 _direction{1, 0};
    Ref<GameObject> dieExplosionFX;
    Vector2 dieExplosionSize{2, 3};
    AudioClipPtr dieExplosionSound;
    float blinking = 1.5f;
    bool isBlinking = false;
    Ref<SpriteRenderer> characterImage;
    Ref<GhostSprites> ghostSprite;

    // Melee.
    PUNCHTYPE punchType = PUNCHTYPE::Auto;
    float MA_rate = 2;
    float meleeDamageZone = 0.5f;
    int givePlayerDamage = 30;
    Ref<GameObject> MeleePoint;
    std::string animMeleeAttackTrigger = "meleeAttack";
    bool isMeleeAttacking = false;
    float ME_LastAttack = 0;

    // Teleport.
    AudioClipPtr disappearSound;
    Ref<GameObject> disappearPointGroup;
    std::vector<Vector3> disappearPoints;
    bool disapearing = false;

    // Fan of stones.
    bool useTrack = false;
    float ts_timeToLive = 6;
    Ref<GameObject> Stone;
    Ref<GameObject> attackPoint;
    int speadBullet = 5;
    AudioClipPtr throwSound;

    // Rush.
    AudioClipPtr speedAttackSound;
    float speedAttackTime = 3;
    float Speed = 5;
    bool speedAttackUseGhostFX = true;
    bool isAttackSpeed = false;

    // Flames under the hero.
    bool useWaveAnimation = true;
    Ref<GameObject> SuperAttackBullet;
    float delayPerAttack = 1.5f;
    int attackTimes = 5;
    AudioClipPtr superAttackSound;
    bool isSuperAttacking = false;

    // Rain from above.
    int numberBulletFA = 4;
    float delayFA = 1;
    float speedFA = 30;
    float spaceFA = 2;
    float distancePlayerHeadFA = 5;
    AudioClipPtr soundBPrepareFA, soundAttackFA;
    bool isFallingObjectAttack = false;
    Ref<GameObject> fallingAttackBullet;
    LayerMask layerGround;

    // Flying attacks.
    Ref<GameObject> flyPointGroup;
    std::vector<Vector3> flyPoints;
    float fly_speed = 3;
    float waitingBeforeAttack = 1;
    float flyAttackSpeed = 5;
    int flyingAttackDamage = 30;
    Ref<GameObject> FlyingAttackBeginFX, FlyingAttackEndFX;
    AudioClipPtr soundFlyingAttackPrepare, soundFlyingAttackExplosion, airAttackSound;
    bool isFlyingAttackPrepare = false;
    Ref<GameObject> spreadBullet;
    AudioClipPtr spreadBulletAttackSound;
    Vector2 targetFlyingAttack;
    bool isFlyingAttack = false;

    // Tornado.
    std::string TA_Trigger = "tornadoAttack";
    bool TA_twoDirection = true;
    int TA_damagePerBullet = 50;
    float TA_bulletSpeed = 5;
    Ref<GameObject> TA_Tornado;
    AudioClipPtr TA_sound;
    int TA_numberOfTornado = 1;
    float TA_timneDelayTornado = 1;
    bool TA_earthQuakeFX = true;
    bool isTornadoAttacking = false;
    bool TA_allowSpawn = false;

    // Boomerang.
    Ref<GameObject> BA_bullet;
    Ref<GameObject> BA_startPoint;
    float BA_distance = 8;
    float BA_bulletSpeed = 3;
    AudioClipPtr BA_soundBegin, BA_soundEnd;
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

#pragma once

#include "common/ICanTakeDamage.h"
#include "common/ITraceable.h"
#include "enemies/Enemy.h"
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

class Controller2D;
class GameObject;

// The simple walker: walks one way and turns at walls and ledges, may hurry when the hero is
// near and shoot along its way, and dies after so many hits or so much damage. It turns by
// mirroring its picture; a positive horizontal scale faces left, the way it starts walking.
class EnemyAI : public Component, public ICanTakeDamage, public ITraceable {
  public:
    enum class HealthType : int { HitToKill = 0, HealthAmount = 1, Immortal = 2 };

    static constexpr float kHitPause = 0.35f;
    static constexpr float kGroundSmoothTime = 0.1f;
    static constexpr float kAirSmoothTime = 0.2f;
    static constexpr float kFalloutGravity = 35;
    static constexpr float kFalloutLaunchSpeed = 8;
    static constexpr float kRemoveDelay = 1;
    static constexpr float kWatchLineLift = 0.5f;

    // Tuning, set per placed enemy.
    // Moving.
    float gravity = 35;                   // units per second squared
    float moveSpeed = 3;                  // units per second
    bool ignoreCheckGroundAhead = false;  // walks off ledges instead of turning
    bool moveFastWhenDetectPlayer = false;
    float movingDetectPlayerDistance = 5;  // units either side it sees the hero
    float moveFastMultiple = 2;            // its speed then, times moveSpeed

    // Health, hurt and death.
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    Ref<GameObject> DestroyEffect;
    HealthType healthType = HealthType::HitToKill;
    int maxHitToKill = 1;
    float health = 0;
    Ref<GameObject> HurtEffect;
    AudioClipPtr hurtSound;  // volumes from 0 to 1
    float hurtSoundVolume = 0.5f;
    AudioClipPtr deadSound;
    float deadSoundVolume = 0.5f;

    // Shooting.
    bool isUseProjectile = false;
    LayerMask shootableLayer;
    Ref<GameObject> PointSpawn;
    Ref<GameObject> projectile;
    AudioClipPtr fireSound;
    float fireRate = 1;         // seconds between shots
    float detectDistance = 10;  // units

    // Run-time state.
    int currentHitLeft = 0;
    float currentHealth = 0;
    float _fireIn = 0;
    bool isPlaying = false;
    bool isSocking = false;
    bool isDead = false;
    Vector3 velocity;
    Vector2 _direction{-1, 0};
    Ref<Controller2D> controller;
    float velocityXSmoothing = 0;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    virtual void HitEvent();
    virtual void Dead();
    virtual void OnRespawn() {}

    void SetForce(float x, float y);
    void FireProjectile();
    void DestroyObject();
    bool isFacingRight() const { return _direction.x > 0; }

    TraceGroup traceGroup() const override { return TraceGroup::Enemy; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<EnemyAI>& r);

  protected:
    Routine PushBack(float delay);
    void Flip();
    bool HeroNear() const;
    void ShowPooled(const Ref<GameObject>& fx, Vector3 at) const;
};

}  // namespace df

DF_ENUM_NAMES(df::EnemyAI::HealthType, HitToKill, HealthAmount, Immortal);

#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

namespace df {

class Animator;
class ArrowProjectile;
class GameObject;

// A cannon that walks its launch angle (or force) toward the arc passing closest to the
// target, turns its barrel and fires a physics arrow.
class SmartProjectileAttack : public Component {
  public:
    enum class ShootingType : int { FixedAngle = 0, FixedForce = 1 };
    enum class ShootingTarget : int { FixedTarget = 0, DetectedTarget = 1 };

    // Tuning, from the cannon templates.
    ShootingType shootingType = ShootingType::FixedAngle;  // which of angle and force it searches
    ShootingTarget shootingTarget = ShootingTarget::FixedTarget;  // or what the caller found
    Ref<ArrowProjectile> arrow;                                   // the shot's template
    Ref<GameObject> startFX;               // shown at the barrel's head on each shot
    float shootRate = 1;                   // seconds between shots
    float gravityScale = 1;                // the shot's share of the world's gravity
    Ref<GameObject> fixedTarget;           // what it aims at
    float stepCheck = 0.1f;                // physics steps between samples of a trial arc
    Ref<GameObject> headPos;               // the barrel's head
    Ref<GameObject> cannonBody;            // the barrel, turned to the launch angle
    float fixedAngle = 45;                 // degrees from the +x axis, with a fixed angle
    float stepForceCheck = 0.5f;           // units per second added per trial, with a fixed angle
    float force = 20;                      // launch speed in units per second, with a fixed force
    float stepAngleCheck = 1;              // degrees turned per trial, with a fixed force
    float soundShootVolume = 0.5f;         // 0 to 1
    std::vector<AudioClipPtr> soundShoot;  // one picked per shot
    Ref<GameObject> firePoint;             // where the shot starts; its own position when unset

    // Run-time state.
    float x1 = 0;
    float y1 = 0;
    bool isTargetRight = false;
    float lastShoot = 0;
    bool isAvailable = true;
    Ref<Animator> anim;
    bool forceManualShoot = false;
    Vector2 forceManualShootPoint;

    void Start() override;

    // False while reloading (or with nothing to aim at); otherwise starts a shot.
    bool Shoot(GameObject* targetPosition);
    // The same for a cannon told to fire by a message or an animation event.
    void ShootAtFixedTarget();

    // The launch angle (degrees) and force the search settles on from `from` to `aim`.
    struct Solution {
        float angle = 0;
        float force = 0;
    };
    Solution Search(Vector2 from, Vector2 aim);

    static void Reflect(Reflector<SmartProjectileAttack>& r);

  private:
    // A wrong gravity never lets the arc fall below the target; these stop the loops anyway.
    static constexpr int kMaxSamples = 10000;
    static constexpr int kMaxSearchSteps = 2000;
    static constexpr float kStartBest = 2147483648.0f;
    static constexpr float kReloadPause = 0.1f;
    static constexpr float kIdlePause = 0.2f;

    float ClosestApproach(Vector2 from, Vector2 aim, float angle, float launchForce);
    Vector2 AimPoint() const;
    Vector2 FirePosition() const;
    Routine CheckTarget();
    Routine ReloadingCo();
};

}  // namespace df

DF_ENUM_NAMES(df::SmartProjectileAttack::ShootingType, FixedAngle, FixedForce);
DF_ENUM_NAMES(df::SmartProjectileAttack::ShootingTarget, FixedTarget, DetectedTarget);

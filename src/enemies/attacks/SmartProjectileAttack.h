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

    ShootingType shootingType = ShootingType::FixedAngle;
    ShootingTarget shootingTarget = ShootingTarget::FixedTarget;
    Ref<ArrowProjectile> arrow;
    Ref<GameObject> startFX;
    float shootRate = 1;
    float gravityScale = 1;
    Ref<GameObject> fixedTarget;
    float stepCheck = 0.1f;
    Ref<GameObject> headPos;
    Ref<GameObject> cannonBody;
    float fixedAngle = 45;
    float stepForceCheck = 0.5f;
    float force = 20;
    float stepAngleCheck = 1;
    float soundShootVolume = 0.5f;
    std::vector<AudioClipPtr> soundShoot;
    float x1 = 0;
    float y1 = 0;
    bool isTargetRight = false;
    float lastShoot = 0;
    bool isAvailable = true;
    Ref<Animator> anim;
    bool forceManualShoot = false;
    Vector2 forceManualShootPoint;
    Ref<GameObject> firePoint;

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

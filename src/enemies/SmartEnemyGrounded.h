#pragma once

#include "enemies/Enemy.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

namespace df {

// The configurable enemy most levels use: patrols between its limits, notices the hero in
// front, turns to it and follows, attacks through its attack component, is stunned briefly
// by hits. As a water or air enemy it swims or flies straight at a point beside the hero.
class SmartEnemyGrounded : public Enemy {
  public:
    static constexpr float kGroundSmoothTime = 0.1f;
    static constexpr float kAirSmoothTime = 0.2f;
    static constexpr float kFalloutGravity = 35;
    static constexpr float kChaseArrivedDistance = 0.3f;
    static constexpr float kMinionCallPause = 2;
    static constexpr float kRemoveDelay = 2;

    bool isSocking = false;
    Vector2 _direction{1, 0};
    bool isParachute = false;
    bool allowCheckAttack = true;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void DetectPlayer(float delayChase) override;
    void DismissDetectPlayer() override;
    void Parachute(bool openParachute) override;
    void Hit() override;
    void KnockBack(Vector2 force) override;
    void Die() override;

    void Flip();
    void CheckAttack();
    void CallMinion();
    void AllowCheckAttack();
    void SetForce(float x, float y);
    void HandleAnimation();

    // Animation events.
    void AnimShoot();
    void AnimThrow();
    void AnimMeleeAttackStart();
    void AnimMeleeAttackEnd();
    void AnimCallMinion();

    static void Reflect(Reflector<SmartEnemyGrounded>& r);

  private:
    Routine PushBack(float delay);
    bool WallAhead() const;
    bool AtLedge() const;
    void FaceHero();
    void Patrol();
    void ChaseThroughWaterOrAir();
};

}  // namespace df

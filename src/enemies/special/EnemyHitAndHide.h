/*
 * Declares the thrower's settings, its running state and its engine callbacks. The settings are
 * listed in Reflect, while currentHealth, the flags and the component references are filled at run
 * time by Start and Update.
 */
#pragma once

#include "common/ICanTakeDamage.h"
#include "enemies/Enemy.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class Animator;
class CheckTargetHelper;
class Collider2D;
class Controller2D;
class GameObject;
class HealthBarEnemyNew;

// Hidden and out of reach until the hero comes into view; then it shows itself, throws one
// projectile at the hero and hides again for a while.
class EnemyHitAndHide : public Component, public ICanTakeDamage {
  public:
    // Downward acceleration that LateUpdate applies while moving through the controller;
    // kFallGravityScale belongs to the rigid body added at death.
    static constexpr float kGravity = 35;
    static constexpr float kLookAgain = 0.1f;
    static constexpr float kShowTime = 0.5f;
    static constexpr float kThrowTime = 1.5f;
    static constexpr float kFallGravityScale = 2;
    static constexpr float kPopUpSpeed = 5;

    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    // Bounds in seconds of the random stay in hiding after each throw.
    float showRandomMin = 1;
    float showRandomMax = 2;
    Ref<GameObject> projectile;
    // Optional: without it the projectile starts from the enemy's own position.
    Ref<GameObject> throwPoint;
    Ref<GameObject> DestroyEffect;
    float health = 50;
    // Copied from health in Start; at or below zero the enemy dies.
    float currentHealth = 0;
    Vector2 healthBarOffset{0, 1.5f};
    Ref<HealthBarEnemyNew> healthBar;
    AudioClipPtr soundHit;
    AudioClipPtr soundDead;
    AudioClipPtr soundThrow;
    Ref<CheckTargetHelper> checkTargetHelper;
    Ref<Animator> anim;
    Ref<Collider2D> col;
    Ref<Controller2D> controller;
    bool isAttacking = false;
    Vector3 velocity;
    // Refreshed in each Update and read by AttacktingCo as well.
    bool isDetectPlayer = false;
    bool isDead = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    // Animation event: the projectile leaves.
    void AnimThrow();
    void DestroyObject();

    static void Reflect(Reflector<EnemyHitAndHide>& r);

  private:
    Routine AttacktingCo();
    bool FacingRight() const;
};

}  // namespace df

/*
 * Holds a flyer's tuning values, the flight lines derived from them and its run-time state. The
 * min and max fields are distances that Start turns into the target lines, so changing them later
 * does not move the patrol.
 */
#pragma once

#include "common/ICanTakeDamage.h"
#include "common/IListener.h"
#include "enemies/Enemy.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class Animator;
class Controller2D;
class GameObject;
class HealthBarEnemyNew;

// Flies back and forth between two x lines while it bobs between two y lines, easing toward
// each y line and turning just short of it.
class SimpleFlyingEnemy : public Component, public ICanTakeDamage, public IListener {
  public:
    static constexpr float kFalloutGravity = 35;
    static constexpr float kTurnMargin = 0.1f;

    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float minX = 3;
    float maxX = 3;
    float minY = 3;
    float maxY = 3;
    // A rate of easing per second, not a speed in units: each frame covers speedY times the frame
    // time of the gap that is left.
    float speedY = 3;
    float speedX = 5;
    bool isMovingRight = false;
    bool isMovingTop = false;
    int health = 100;
    // Filled from health in Start, so the 0 here does not mean dead.
    int currentHealth = 0;
    Vector2 healthBarOffset{0, 1.5f};
    Ref<GameObject> DestroyEffect;
    float targetR = 0;
    float targetL = 0;
    float targetT = 0;
    float targetB = 0;
    AudioClipPtr soundHit;
    AudioClipPtr soundDead;
    Ref<HealthBarEnemyNew> healthBar;
    // The patrol moves the transform directly and does not use this; the fall after death adds
    // gravity to it.
    Vector3 velocity;
    Ref<Controller2D> controller;
    bool isPlaying = true;
    bool isDead = false;
    // Pauses the patrol and can be lifted again, unlike isDead.
    bool isStop = false;

    void Start() override;
    void Update() override;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    void DestroyObject();

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;

    static void Reflect(Reflector<SimpleFlyingEnemy>& r);

  private:
    bool FacingRight() const;
};

}  // namespace df

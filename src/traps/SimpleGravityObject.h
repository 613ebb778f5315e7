#pragma once

#include "common/ICanTakeDamage.h"
#include "common/INoWallSlide.h"
#include "common/IStandOnEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class Controller2D;
class GameObject;

// A box that slides at `speed` under its own gravity, turns at walls, holds down what it
// rests on, and is knocked away from whoever hits it.
class SimpleGravityObject : public Component, public ICanTakeDamage, public INoWallSlide {
  public:
    AudioClipPtr soundHit;
    float speed = 0;
    float gravity = 35;
    Vector3 velocity;
    float velocityXSmoothing = 0;
    Ref<Controller2D> controller;
    bool canBeHit = true;
    Vector2 forceBeHit{2, 0};

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void Flip() { speed = -speed; }
    void AddForce(Vector2 force) { velocity = {force.x, force.y, 0}; }
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<SimpleGravityObject>& r);

  private:
    static constexpr float kGroundSmoothing = 0.1f;
    static constexpr float kAirSmoothing = 0.2f;
};

}  // namespace df

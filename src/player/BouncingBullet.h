#pragma once

#include "common/ITraceable.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class Controller2D;
class GameObject;

// A dart: flies forward under gravity through its own Controller2D, hops along the floor with
// shrinking hops, turns back at walls and deals 1 damage to the first damageable thing it
// touches.
class BouncingBullet : public Component, public ITraceable {
  public:
    Ref<Controller2D> controller;
    Vector3 velocity;
    float gravity = 20;
    float moveSpeed = 5;
    float bounceForce = 5;
    float bouncingForce = 0;
    float reduceForcePerImpact = 0.5f;
    Ref<GameObject> bouncingFX;
    Ref<GameObject> destroyFX;
    Vector2 _direction{1, 0};
    LayerMask damageLayer;
    bool allowHitOwner = false;
    Ref<GameObject> owner;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void Init(Vector2 dir, GameObject* _owner);
    void AllowHitOwner();

    TraceGroup traceGroup() const override { return TraceGroup::Projectile; }
    const GameObject* traceOwner() const override { return owner.get(); }

    static void Reflect(Reflector<BouncingBullet>& r);

  private:
    static constexpr float kOwnerGrace = 0.2f;
    static constexpr float kProbeScale = 0.9f;

    // True when the dart hit something and is gone.
    bool CheckHit();
    bool TouchesOwnerTooSoon() const;
    // The dart's art points right; mirror it while it flies left.
    void FaceFlight();
    void ShowFX(const Ref<GameObject>& fx, Vector2 at);
};

}  // namespace df

#pragma once

#include "common/BulletFeature.h"
#include "common/ITraceable.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace df {

class GameObject;
class ICanTakeDamage;

// Base of straight and homing projectiles: the launch, and contact detection along the path
// flown since the last frame so that fast shots cannot skip through thin targets. Subclasses
// move the projectile and react to what it touched.
class Projectile : public Component, public ITraceable {
  public:
    float Speed = 10;
    int Damage = 50;
    LayerMask LayerCollision;
    Ref<GameObject> Owner;
    Vector2 Direction;
    Vector2 InitialVelocity;
    bool isPower = false;
    bool isUseRadar = false;
    bool isDetect = false;
    float radarRadius = 3;
    Ref<GameObject> target;
    float originalSpeed = 0;
    bool newSpeed = false;
    Vector2 lastPosition;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // `damage` < 0 keeps the template's Damage; `speed` <= 0 keeps (or restores) its Speed.
    void Initialize(GameObject* owner, Vector2 direction, Vector2 initialVelocity, bool powerBullet,
                    bool _isUseRadar, int damage = -1, float speed = 0);
    void SetUseRadarDelay();

    TraceGroup traceGroup() const override { return TraceGroup::Projectile; }
    const GameObject* traceOwner() const override { return Owner.get(); }

    static void Reflect(Reflector<Projectile>& r);

  protected:
    static constexpr float kRadarDelay = 0.3f;

    virtual void OnInitialized() {}
    virtual void OnNotCollideWith(const RaycastHit2D& /*hit*/) {}
    virtual void OnCollideOwner() {}
    virtual void OnCollideTakeDamage(const RaycastHit2D& /*hit*/, ICanTakeDamage& /*target*/) {}
    virtual void OnCollideOther(const RaycastHit2D& /*hit*/) {}

    // Casts from lastPosition to here and dispatches every hit, nearest first.
    void DetectContacts();
    Vector2 Position2D() const;
};

}  // namespace df

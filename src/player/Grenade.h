#pragma once

#include <vector>

#include "common/ITraceable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class Animator;
class GameObject;
class Rigidbody2D;

// A thrown bomb: its fuse starts at the first collision, and the blast hurts everything
// damageable within the radius. Power shots use the same blast.
class Grenade : public Component, public ITraceable {
  public:
    float delayBlowOnGrounded = 0.5f;
    AudioClipPtr soundDestroy;
    std::vector<Ref<GameObject>> DestroyFX;
    LayerMask collisionLayer;
    int makeDamage = 100;
    float radius = 3;
    bool isBlowingUp = false;

    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    void Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately);
    void DoExplosion();

    TraceGroup traceGroup() const override { return TraceGroup::Projectile; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<Grenade>& r);

  private:
    static constexpr float kFuseAnimSpeed = 3;
    static constexpr float kFuseAnimRate = 2;
    static constexpr float kGroundProbe = 100;

    Routine FuseCo();

    Ref<Rigidbody2D> rigidbody_;
    Ref<Animator> anim_;
};

}  // namespace df

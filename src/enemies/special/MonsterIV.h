#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;
class LineRenderer;
class Rigidbody2D;
class SpringJoint2D;

// A creature bouncing on a spring, drawn with a line up to its anchor; a hit tears it off
// and throws it up.
class MonsterIV : public Component, public ICanTakeDamage {
  public:
    static constexpr float kTearOffForce = 300;
    static constexpr float kRemoveDelay = 1;

    AudioClipPtr soundDead;
    Ref<GameObject> deadFx;
    Ref<GameObject> linePoint;
    Ref<LineRenderer> line;
    Ref<SpringJoint2D> springJoint;
    Ref<Rigidbody2D> rig;
    bool isDead = false;

    void Start() override;
    void Update() override;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<MonsterIV>& r);
};

}  // namespace df

#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class GameObject;
class Rigidbody2D;

// A boulder that lands with dust, a camera shake and a tumble, once.
class SmartFallingStone : public Component {
  public:
    Ref<Rigidbody2D> rig;
    float torgeForce = 100;
    Vector2 addForcePosition{0, 0.5f};
    bool isWorked = false;
    Ref<GameObject> hitGroundFX;
    AudioClipPtr soundHitGround;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1;

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    static void Reflect(Reflector<SmartFallingStone>& r);
};

}  // namespace df

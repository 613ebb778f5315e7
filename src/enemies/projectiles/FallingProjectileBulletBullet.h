#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class GameObject;

// One object of a falling row: it hangs, harmless and unbreakable, until Action() sends it
// on its way; then it explodes on what it meets and can be shot down.
class FallingProjectileBulletBullet : public Component, public ICanTakeDamage {
  public:
    LayerMask targetLayer;
    float speed = 1;
    Ref<GameObject> ExplosionFX;
    AudioClipPtr soundExplosion;
    int damageToGive = 100;
    Vector2 direction;
    Ref<GameObject> Owner;
    bool allowMoving = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Action(Vector2 _direction, float _speed, GameObject* owner);
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<FallingProjectileBulletBullet>& r);

  private:
    void Explode();

    bool launched_ = false;  // Action() may come before the first frame
};

}  // namespace df

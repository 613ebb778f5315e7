/*
 * Declares a missile that its creator sets up after instantiation, either through Initalize or by
 * writing the public destination and speed.
 */
#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// A missile that flies straight to its destination and vanishes there.
class PathedProjectile : public Component, public ICanTakeDamage {
  public:
    Ref<GameObject> _destination;
    float _speed = 0;
    // Off by default, which makes TakeDamage return without any effect.
    bool canBeKill = false;
    Ref<GameObject> DestroyEffect;
    AudioClipPtr soundDestroy;
    float soundDestroyVolume = 0.5f;

    void Update() override;

    void Initalize(GameObject* destination, float speed);
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<PathedProjectile>& r);

  private:
    // Compared with a squared length to avoid a square root: 0.01 means within 0.1 units.
    static constexpr float kArrivedSqrDistance = 0.01f;

    void End();
};

}  // namespace df

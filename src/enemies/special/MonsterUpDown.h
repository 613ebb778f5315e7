#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// A creature that rises and sinks the way its animation moves it and dies of any hit.
class MonsterUpDown : public Component, public ICanTakeDamage {
  public:
    Ref<GameObject> destroyFX;
    AudioClipPtr deadSound;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<MonsterUpDown>& r);

  private:
    bool dead_ = false;
};

}  // namespace df

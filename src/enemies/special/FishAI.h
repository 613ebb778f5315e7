#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// A fish that swims the way its animation moves it and dies of any hit.
class FishAI : public Component, public ICanTakeDamage {
  public:
    Ref<GameObject> DestroyEffect;
    AudioClipPtr deadSound;
    float deadSoundVolume = 0.5f;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<FishAI>& r);

  private:
    bool dead_ = false;
};

}  // namespace df

#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// A pick-up that switches the level's magnet on for a while.
class MagnetItem : public Component {
  public:
    float timeUse = 10;
    Ref<GameObject> Effect;
    AudioClipPtr sound;
    float soundVolume = 0.5f;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<MagnetItem>& r);
};

}  // namespace df

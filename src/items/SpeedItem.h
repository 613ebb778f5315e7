#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// A pick-up that makes the hero run faster for a while.
class SpeedItem : public Component {
  public:
    float mulSpeed = 1.5f;
    float time = 10;
    Ref<GameObject> Effect;
    AudioClipPtr sound;
    bool allowShadowEffect = true;
    float soundVolume = 0.5f;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<SpeedItem>& r);
};

}  // namespace df

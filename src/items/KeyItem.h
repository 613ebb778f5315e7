#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// The level key: the hero picks it up by touching it, and the gates look at the flag it sets.
class KeyItem : public Component {
  public:
    AudioClipPtr sound;
    Ref<GameObject> effect;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<KeyItem>& r);
};

}  // namespace df

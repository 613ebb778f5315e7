#pragma once

#include "common/IListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace df {

class Collider2D;
class GameObject;

// A collectible scroll, remembered per level once taken; a remembered one removes itself when
// the level is played again.
class ScrollItem : public Component, public IListener {
  public:
    int ID = 1;
    AudioClipPtr sound;
    Ref<GameObject> effect;
    int giveLive = 1;
    int giveCoin = 100;
    bool isCollected = false;

    // Raised with the scroll's ID when it is taken, or found taken already (true).
    static inline Event<int, bool> collectedEvent;

    void Collect();
    void OnTriggerEnter2D(Collider2D* other) override;
    void CheckCollected();

    void IPlay() override { CheckCollected(); }

    static void Reflect(Reflector<ScrollItem>& r);
};

}  // namespace df

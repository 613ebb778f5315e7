#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "common/IListener.h"

namespace df {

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

    void Collect();
    void CheckCollected();

    void IPlay() override { CheckCollected(); }

    static void Reflect(Reflector<ScrollItem>& r);
};

}  // namespace df

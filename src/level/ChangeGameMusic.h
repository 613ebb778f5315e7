#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// A trigger area that switches the level music the first time the hero walks in.
class ChangeGameMusic : public Component {
  public:
    AudioClipPtr gameMusic;
    bool isWorked = false;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<ChangeGameMusic>& r);
};

}  // namespace df

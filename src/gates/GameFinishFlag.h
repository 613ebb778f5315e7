#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// The flag at the end of a level: the hero touching it wins the level, once.
class GameFinishFlag : public Component {
  public:
    static constexpr float kSoundVolume = 0.5f;

    AudioClipPtr sound;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<GameFinishFlag>& r);
};

}  // namespace df

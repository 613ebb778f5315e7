#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class AudioSource;

// A loop heard only while the hero is near its object.
class PlaySoundWhenPlayerInRange : public Component {
  public:
    static constexpr float kCheckInterval = 0.1f;

    float volume = 0.6f;
    AudioClipPtr movingSound;
    float playDistancePlayer = 6;
    Ref<AudioSource> soundScr;

    void Start() override;
    // Loud while the hero is nearer than playDistancePlayer, silent otherwise.
    void Check();

    static void Reflect(Reflector<PlaySoundWhenPlayerInRange>& r);
};

}  // namespace df

#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace df {

class AudioSource;

// A loop heard only while its object (a moving platform, a trap) moves near the hero.
class PlaySoundWhenObjMovingHelper : public Component {
  public:
    static constexpr float kCheckInterval = 0.1f;

    float volume = 0.6f;
    AudioClipPtr movingSound;
    float playDistancePlayer = 6;
    Ref<AudioSource> soundScr;
    Vector3 lastPos;

    void Start() override;
    // Loud when the object moved since the last check and the hero is near, silent otherwise.
    void Check();

    static void Reflect(Reflector<PlaySoundWhenObjMovingHelper>& r);
};

}  // namespace df

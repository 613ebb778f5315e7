#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class AudioSource;

// A looping sound placed in the level (a waterfall, a machine). Its looping and its falloff
// with distance are the settings of the placed player `ascr`.
class Sound3DObject : public Component {
  public:
    AudioClipPtr loop3DSound;
    Ref<AudioSource> ascr;

    void Awake() override;
    void Start() override;

    static void Reflect(Reflector<Sound3DObject>& r);
};

}  // namespace df

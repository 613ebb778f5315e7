#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class AudioSource;
class GameObject;

// A row of platforms shown two neighbours at a time, moving on one every showTime seconds.
class ShowHidePlatformer : public Component {
  public:
    AudioClipPtr sound;
    std::vector<Ref<GameObject>> platformers;
    float showTime = 1;
    float timer = 0;
    int current = 0;
    Ref<AudioSource> ASource;
    bool isStop = false;

    void Start() override;
    void Update() override;
    void ShowPlatformer(int i);

    static void Reflect(Reflector<ShowHidePlatformer>& r);
};

}  // namespace df

#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class Animator;

// Flips an animator flag on a timer (a trap that opens and shuts), sounding each flip when the
// hero is near enough to hear it.
class AutoSetBoolAnim : public Component {
  public:
    Ref<Animator> anim;
    std::string boolName = "open";
    bool stateOnStart = true;
    float delayOnStart = 1;
    float rate = 2;
    AudioClipPtr soundOpen;
    AudioClipPtr soundClose;
    float playSoundPlayerInRange = 10;
    bool state = false;

    void Start() override;

    static void Reflect(Reflector<AutoSetBoolAnim>& r);

  private:
    Routine FlipCo();
    void SetFlag();
};

}  // namespace df

#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class Animator;
class PlatformControllerNEW;

// A switch the hero shoots: every hit toggles its platform between halted and running. The
// platform it drives starts halted and no longer starts by itself.
class PlatformControllerSwitcher : public Component, public ICanTakeDamage {
  public:
    AudioClipPtr sound;
    Ref<PlatformControllerNEW> targetControl;
    bool isStop = true;
    Ref<Animator> anim;

    void Awake() override;
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<PlatformControllerSwitcher>& r);
};

}  // namespace df

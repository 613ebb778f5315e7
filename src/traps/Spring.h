#pragma once

#include "common/IStandOnEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class Animator;
class GameObject;

// Throws a hero that lands on it straight up at `pushUp`, refilling its air jumps.
class Spring : public Component, public IStandOnEvent {
  public:
    float pushUp = 0;
    AudioClipPtr soundEffect;
    float soundEffectVolume = 0.5f;
    Ref<Animator> anim;

    void Awake() override;
    void StandOnEvent(GameObject* instigator) override;

    static void Reflect(Reflector<Spring>& r);
};

}  // namespace df

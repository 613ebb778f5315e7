/*
 * Hands a platform's isStop flag over to a switch that flips it on each hit. Awake claims the
 * platform, and TakeDamage passes on the new state, the animation and the sound.
 */
#include "platforms/PlatformControllerSwitcher.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platforms/PlatformControllerNEW.h"
#include "sound/SoundManager.h"

namespace df {

void PlatformControllerSwitcher::Reflect(Reflector<PlatformControllerSwitcher>& r) {
    r.Field("sound", &PlatformControllerSwitcher::sound);
    r.Field("targetControl", &PlatformControllerSwitcher::targetControl);
    r.Field("isStop", &PlatformControllerSwitcher::isStop);
    r.Field("anim", &PlatformControllerSwitcher::anim);
}

void PlatformControllerSwitcher::Awake() {
    if (targetControl) {
        // Play checks this flag, so it must be set before the platform's delayed start fires.
        targetControl->isManualControl = true;
        targetControl->isStop = isStop;
    }
}

void PlatformControllerSwitcher::TakeDamage(int /*damage*/, Vector2 /*force*/,
                                            GameObject* /*instigator*/, Vector3 /*hitPoint*/) {
    isStop = !isStop;
    if (targetControl) {
        targetControl->isStop = isStop;
    }
    if (anim) {
        // The animation shows open while the platform runs, hence the inverted flag.
        anim->SetBool("open", !isStop);
    }
    SoundManager::PlaySfx(sound);
}

DF_REGISTER_COMPONENT(PlatformControllerSwitcher);

}  // namespace df

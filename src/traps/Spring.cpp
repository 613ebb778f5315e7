#include "traps/Spring.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void Spring::Reflect(Reflector<Spring>& r) {
    r.Field("pushUp", &Spring::pushUp);
    r.Field("soundEffect", &Spring::soundEffect);
    r.Field("soundEffectVolume", &Spring::soundEffectVolume);
}

void Spring::Awake() {
    anim = GetComponent<Animator>();
}

void Spring::StandOnEvent(GameObject* instigator) {
    // Only the one standing on it is thrown: a box resting here must not launch the hero
    // from across the level.
    Player* hero = instigator              ? instigator->GetComponent<Player>()
                   : GameManager::Instance ? GameManager::Instance->Player.get()
                                           : nullptr;
    if (!hero) {
        return;
    }
    hero->SetForce({hero->velocity.x, pushUp}, true);
    if (anim) {
        anim->SetTrigger("push");
    }
    SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}

DF_REGISTER_COMPONENT(Spring);

}  // namespace df

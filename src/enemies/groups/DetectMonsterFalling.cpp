/*
 * Plays a sound each time an object tagged as the player enters the trigger, and switches the
 * linked body from kinematic to simulated, so that gravity takes hold of it.
 */
#include "enemies/groups/DetectMonsterFalling.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "sound/SoundManager.h"

namespace df {

void DetectMonsterFalling::Reflect(Reflector<DetectMonsterFalling>& r) {
    r.Field("monsterIV", &DetectMonsterFalling::monsterIV);
    r.Field("soundShowUp", &DetectMonsterFalling::soundShowUp);
}

void DetectMonsterFalling::OnTriggerEnter2D(Collider2D* other) {
    if (!other || other->gameObject()->tag() != "Player") {
        return;
    }
    SoundManager::PlaySfx(soundShowUp);
    // The sound plays even when no body is linked.
    if (monsterIV) {
        monsterIV->SetIsKinematic(false);
    }
}

DF_REGISTER_COMPONENT(DetectMonsterFalling);

}  // namespace df

/*
 * Ends the level when the hero touches the flag: the manager is told first, then the animation and
 * the sound follow.
 */
#include "gates/GameFinishFlag.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void GameFinishFlag::Reflect(Reflector<GameFinishFlag>& r) {
    r.Field("sound", &GameFinishFlag::sound);
}

void GameFinishFlag::OnTriggerEnter2D(Collider2D* other) {
    GameManager* manager = GameManager::Instance;
    // Without a manager the touch is ignored and the flag stays ready.
    if (!other || !manager || !other->gameObject()->GetComponent<Player>()) {
        return;
    }
    // Already won (a boss, or this flag's first touch this frame).
    if (manager->State() == GameState::Finish) {
        return;
    }
    manager->GameFinish(0);
    if (auto* anim = GetComponent<Animator>()) {
        anim->SetBool("finish", true);
    }
    SoundManager::PlaySfx(sound, kSoundVolume);
    // Removes only this component, not the object, so the flag stays in place to play its
    // animation while further touches do nothing.
    Engine::Current().Destroy(this);
}

DF_REGISTER_COMPONENT(GameFinishFlag);

}  // namespace df

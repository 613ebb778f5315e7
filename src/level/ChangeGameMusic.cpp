/*
 * Each overlap is filtered down to colliders whose object carries a Player, and isWorked then
 * latches so that later entries change nothing.
 */
#include "level/ChangeGameMusic.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "sound/SoundManager.h"

namespace df {

void ChangeGameMusic::Reflect(Reflector<ChangeGameMusic>& r) {
    r.Field("gameMusic", &ChangeGameMusic::gameMusic);
    r.Field("isWorked", &ChangeGameMusic::isWorked);
}

void ChangeGameMusic::OnTriggerEnter2D(Collider2D* other) {
    // An instance whose isWorked is set beforehand never switches the music.
    if (isWorked || !other || !other->gameObject()->GetComponent<Player>()) {
        return;
    }
    SoundManager::PlayMusic(gameMusic, true);
    isWorked = true;
}

DF_REGISTER_COMPONENT(ChangeGameMusic);

}  // namespace df

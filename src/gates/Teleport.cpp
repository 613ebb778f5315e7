/*
 * Works out which of two ends the given position belongs to and hands the hero the other end as
 * his destination, with teleportTimer. The sound plays first, even when no hero or destination is
 * found.
 */
#include "gates/Teleport.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void Teleport::Reflect(Reflector<Teleport>& r) {
    r.Field("position1", &Teleport::position1);
    r.Field("position2", &Teleport::position2);
    r.Field("teleportTimer", &Teleport::teleportTimer);
    r.Field("sound", &Teleport::sound);
}

void Teleport::TeleportPlayer(Vector3 currentPos) {
    SoundManager::PlaySfx(sound);
    // The caller must pass the exact position of an end, as kSameEnd leaves room for rounding
    // alone. A position that does not match position1 leads to position1.
    const bool atFirst =
        position1 && Vector3::Distance(currentPos, position1->transform().position()) < kSameEnd;
    GameObject* destination = atFirst ? position2.get() : position1.get();
    GameManager* manager = GameManager::Instance;
    if (manager && manager->Player && destination) {
        manager->Player->Teleport(destination, teleportTimer);
    }
}

DF_REGISTER_COMPONENT(Teleport);

}  // namespace df

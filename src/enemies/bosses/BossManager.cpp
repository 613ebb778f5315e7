/*
 * Registers the base boss component and exposes Play by name.
 */
#include "enemies/bosses/BossManager.h"

namespace df {

void BossManager::Reflect(Reflector<BossManager>& r) {
    r.Operation("Play", &BossManager::Play);
}

DF_REGISTER_COMPONENT(BossManager);

}  // namespace df

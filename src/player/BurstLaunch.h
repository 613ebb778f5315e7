#pragma once

#include "platform/core/Ref.h"

namespace df {

class GameObject;
class Projectile;

namespace burst {

// Fires the next pooled `projectile` from the emitter at `angleDeg` (counter-clockwise from
// +x), owned by the emitter; a template missing from the pool fires nothing.
void Launch(const Ref<Projectile>& projectile, GameObject& emitter, float angleDeg, int damage,
            float speed);

}  // namespace burst
}  // namespace df

/*
 * Sets a starting velocity if there is a body, and schedules removal either way.
 */
#include "items/SpawnItem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace df {

void SpawnItem::Reflect(Reflector<SpawnItem>& r) {
    r.Field("timeToLive", &SpawnItem::timeToLive);
    r.Field("minForce", &SpawnItem::minForce);
    r.Field("maxForce", &SpawnItem::maxForce);
}

void SpawnItem::Start() {
    // The two axes are drawn separately, so forces from (-2, 3) to (2, 6) give a sideways speed
    // between -2 and 2 and an upward one between 3 and 6.
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetVelocity(
            {Random::Range(minForce.x, maxForce.x), Random::Range(minForce.y, maxForce.y)});
    }
    Engine::Current().Destroy(gameObject(), timeToLive);
}

DF_REGISTER_COMPONENT(SpawnItem);

}  // namespace df

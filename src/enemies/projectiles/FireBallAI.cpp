/*
 * Flips a moving object to match its vertical travel, comparing its height with that of the
 * previous frame, and destroys it when a projectile hits it. The motion itself comes from
 * elsewhere.
 */
#include "enemies/projectiles/FireBallAI.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/Projectile.h"

namespace df {

void FireBallAI::Reflect(Reflector<FireBallAI>& r) {
    r.Field("isKillByProjectile", &FireBallAI::isKillByProjectile);
}

void FireBallAI::Start() {
    // Gives the first Update a real height to compare with instead of 0.
    oldY = transform()->position().y;
}

void FireBallAI::Update() {
    Transform* t = transform();
    const float y = t->position().y;
    const Vector3 s = t->localScale();
    // An unchanged height counts as falling: going from 2.0 to 2.1 gives 1, while staying at 2.1
    // gives -1. The x scale is forced to 1 each frame.
    t->SetLocalScale({1, y > oldY ? 1.0f : -1.0f, s.z});
    oldY = y;
}

void FireBallAI::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* instigator,
                            Vector3 /*hitPoint*/) {
    // The instigator itself must carry a Projectile; damage credited to a shooter is ignored.
    if (isKillByProjectile && instigator && instigator->GetComponent<Projectile>()) {
        Engine::Current().Destroy(gameObject());
    }
}

DF_REGISTER_COMPONENT(FireBallAI);

}  // namespace df

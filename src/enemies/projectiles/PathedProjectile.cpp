/*
 * Moves an object toward the destination's current position and removes it on arrival or, if
 * canBeKill is set, when it is damaged. Destination and speed must be supplied after creation;
 * until then Update does nothing. Both endings go through End, which spawns the effect and
 * requests destruction.
 */
#include "enemies/projectiles/PathedProjectile.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "sound/SoundManager.h"

namespace df {

void PathedProjectile::Reflect(Reflector<PathedProjectile>& r) {
    r.Field("_destination", &PathedProjectile::_destination);
    r.Field("_speed", &PathedProjectile::_speed);
    r.Field("canBeKill", &PathedProjectile::canBeKill);
    r.Field("DestroyEffect", &PathedProjectile::DestroyEffect);
    r.Field("soundDestroy", &PathedProjectile::soundDestroy);
    r.Field("soundDestroyVolume", &PathedProjectile::soundDestroyVolume);
}

void PathedProjectile::Initalize(GameObject* destination, float speed) {
    _destination = destination;
    _speed = speed;
}

void PathedProjectile::Update() {
    // Without a destination, or once it is gone, the missile stays where it is. The second check
    // keeps End from running again while destruction is pending.
    if (!_destination || gameObject()->isDestroying()) {
        return;
    }
    Transform* t = transform();
    // Read every frame, so a moving destination is followed.
    const Vector3 target = _destination->transform().position();
    // MoveTowards stops at the target instead of passing it, so even a large step ends in arrival.
    t->SetPosition(Vector3::MoveTowards(t->position(), target, _speed * Time::deltaTime()));
    if ((target - t->position()).sqrMagnitude() <= kArrivedSqrDistance) {
        End();
    }
}

void PathedProjectile::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                                  Vector3 /*hitPoint*/) {
    if (!canBeKill || gameObject()->isDestroying()) {
        return;
    }
    End();
    // The sound belongs to being shot down; arrival is silent.
    SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
}

void PathedProjectile::End() {
    if (DestroyEffect) {
        Engine::Current().Instantiate(*DestroyEffect, transform()->position(),
                                      Quaternion::identity());
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(PathedProjectile);

}  // namespace df

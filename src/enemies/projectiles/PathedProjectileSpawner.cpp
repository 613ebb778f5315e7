/*
 * Creates a missile at its own position at regular intervals while the game state is Playing.
 * Start sets the reference time, and Update compares the clock with it, resets it, and hands the
 * new missile its destination and speed.
 */
#include "enemies/projectiles/PathedProjectileSpawner.h"

#include "enemies/projectiles/PathedProjectile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void PathedProjectileSpawner::Reflect(Reflector<PathedProjectileSpawner>& r) {
    r.Field("Destination", &PathedProjectileSpawner::Destination);
    r.Field("Projectile", &PathedProjectileSpawner::Projectile);
    r.Field("SpawnEffect", &PathedProjectileSpawner::SpawnEffect);
    r.Field("spawnSound", &PathedProjectileSpawner::spawnSound);
    r.Field("spawnSoundVolume", &PathedProjectileSpawner::spawnSoundVolume);
    r.Field("speed", &PathedProjectileSpawner::speed);
    r.Field("fireRate", &PathedProjectileSpawner::fireRate);
}

void PathedProjectileSpawner::Start() {
    // nextFireRate holds the time of the last shot, not the next one; starting it at the current
    // time delays the first shot by a full fireRate.
    nextFireRate = Time::time();
}

void PathedProjectileSpawner::Update() {
    if (!GameManager::Instance || GameManager::Instance->State() != GameState::Playing) {
        return;
    }
    const float now = Time::time();
    // With fireRate at 2 and a start at time 10, the first shot comes in the first frame at or
    // after 12. If that frame is at 12.03, the next is due at 14.03. A fireRate of 0 fires every
    // frame.
    if (now < nextFireRate + fireRate) {
        return;
    }
    nextFireRate = now;
    const Vector3 p = transform()->position();
    if (Projectile) {
        GameObject* missile =
            Engine::Current().Instantiate(*Projectile->gameObject(), p, Quaternion::identity());
        if (auto* m = missile->GetComponent<PathedProjectile>()) {
            // Written straight after creation, since the missile stands still without a
            // destination.
            m->_destination = Destination;
            m->_speed = speed;
        }
    }
    // The effect and the sound do not depend on Projectile being set.
    if (SpawnEffect) {
        Engine::Current().Instantiate(*SpawnEffect, p, Quaternion::identity());
    }
    SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
}

DF_REGISTER_COMPONENT(PathedProjectileSpawner);

}  // namespace df

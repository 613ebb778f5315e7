/*
 * Flies a physics-driven arrow and ends it once, on its first contact. Init gives the body its
 * velocity, Update turns the arrow along it, and the base Projectile update runs only until isHit
 * is set. Both collision handlers set isHit and start DestroyCo, which freezes the body, waits,
 * spawns the effects and switches the object off. Because the object is deactivated and not
 * destroyed, OnEnable restores the state a new flight needs.
 */
#include "enemies/projectiles/ArrowProjectile.h"

#include "common/ICanTakeDamage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "player/Grenade.h"
#include "pool/SpawnSystemHelper.h"
#include "sound/SoundManager.h"

namespace df {

void ArrowProjectile::Reflect(Reflector<ArrowProjectile>& r) {
    r.Base<Projectile>();
    r.Field("parentToHitObject", &ArrowProjectile::parentToHitObject);
    r.Field("destroyWhenContact", &ArrowProjectile::destroyWhenContact);
    r.Field("DestroyEffect", &ArrowProjectile::DestroyEffect);
    r.Field("soundHitEnemy", &ArrowProjectile::soundHitEnemy);
    r.Field("soundHitEnemyVolume", &ArrowProjectile::soundHitEnemyVolume);
    r.Field("soundHitNothing", &ArrowProjectile::soundHitNothing);
    r.Field("soundHitNothingVolume", &ArrowProjectile::soundHitNothingVolume);
    r.Field("_grenade", &ArrowProjectile::_grenade);
    r.Field("explosionDamage", &ArrowProjectile::explosionDamage);
    r.Field("explosionRadius", &ArrowProjectile::explosionRadius);
}

void ArrowProjectile::OnEnable() {
    Projectile::OnEnable();
    if (!rig) {
        rig = GetComponent<Rigidbody2D>();
    }
    if (rig) {
        // DestroyCo leaves the body kinematic, and a kinematic body would ignore gravity on the
        // next flight.
        rig->SetIsKinematic(false);
    }
    isHit = false;
}

void ArrowProjectile::Init(Vector2 velocityForce, float gravityScale) {
    // The body is looked up in OnEnable, so Init has an effect only after that has run and found
    // one.
    if (!rig) {
        return;
    }
    rig->SetGravityScale(gravityScale);
    rig->SetVelocity(velocityForce);
}

void ArrowProjectile::Update() {
    // Once it has struck, the arrow sits inside what it hit: that is no new contact.
    if (isHit) {
        return;
    }
    if (rig) {
        const Vector2 v = rig->velocity();
        // A zero velocity has no direction, so the arrow keeps its last rotation.
        if (v.sqrMagnitude() > 0) {
            transform()->SetRight({v.x, v.y, 0});  // the tip leads
        }
    }
    Projectile::Update();
}

void ArrowProjectile::OnCollideTakeDamage(const RaycastHit2D& hit, ICanTakeDamage& victim) {
    if (isHit) {
        return;
    }
    // Set before damage is dealt, so that a contact reported again during or after this call does
    // nothing.
    isHit = true;
    Projectile::OnCollideTakeDamage(hit, victim);
    // kKillDamage is the largest 32-bit signed value, so no int health total can exceed it.
    victim.TakeDamage(kKillDamage, {0, 0}, Owner.get(), {hit.point.x, hit.point.y, 0});
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    StartRoutine(DestroyCo(0));
}

void ArrowProjectile::OnCollideOther(const RaycastHit2D& hit) {
    if (isHit) {
        return;
    }
    isHit = true;
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    StartRoutine(DestroyCo(kStuckTime));
    if (parentToHitObject && hit.collider) {
        transform()->SetParent(&hit.collider->gameObject()->transform());
    }
}

Routine ArrowProjectile::DestroyCo(float delay) {
    if (rig) {
        rig->SetVelocity({0, 0});
        rig->SetIsKinematic(true);
    }
    // The delay is 0 after a damageable victim and kStuckTime, 3 seconds, after anything else;
    // destroyWhenContact skips the wait in both cases.
    if (!destroyWhenContact) {
        co_await WaitForSeconds(delay);
    }
    // Read after the wait, since a parented arrow may have been carried along by what it struck.
    const Vector3 p = transform()->position();
    if (DestroyEffect) {
        SpawnSystemHelper::GetNextObject(DestroyEffect.get(), true, {p.x, p.y});
    }
    if (_grenade) {
        GameObject* blast =
            Engine::Current().Instantiate(*_grenade->gameObject(), p, Quaternion::identity());
        if (auto* g = blast->GetComponent<Grenade>()) {
            g->Init(0, explosionDamage, explosionRadius, true);
        }
    }
    gameObject()->SetActive(false);
}

DF_REGISTER_COMPONENT(ArrowProjectile);

}  // namespace df

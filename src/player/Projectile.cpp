/*
 * Launches a projectile and finds what it touched by sweeping a line instead of testing a single
 * point. Initialize sets up each shot, then Update casts from lastPosition to the current position
 * and hands each hit to one of the virtual hooks. LateUpdate stores the new start, so a step is
 * covered only if it is made after that store and before the next DetectContacts.
 */
#include "player/Projectile.h"

#include "common/ICanTakeDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "player/SimpleProjectile.h"

namespace df {

void Projectile::Reflect(Reflector<Projectile>& r) {
    r.Field("Speed", &Projectile::Speed);
    r.Field("Damage", &Projectile::Damage);
    r.Field("LayerCollision", &Projectile::LayerCollision);
    r.Field("radarRadius", &Projectile::radarRadius);
    r.Operation("SetUseRadarDelay", &Projectile::SetUseRadarDelay);
}

void Projectile::Start() {
    lastPosition = Position2D();
}

// A pooled shot comes back somewhere else: sweeping from where it last ended would hit
// everything in between.
void Projectile::OnEnable() {
    lastPosition = Position2D();
}

void Projectile::Update() {
    DetectContacts();
}

void Projectile::LateUpdate() {
    lastPosition = Position2D();
}

void Projectile::Initialize(GameObject* owner, Vector2 direction, Vector2 initialVelocity,
                            bool powerBullet, bool _isUseRadar, int damage, float speed) {
    // Zero damage is accepted as a real override, whereas a zero speed means that no override was
    // given.
    isPower = powerBullet;
    if (damage >= 0) {
        Damage = damage;
    }
    if (speed > 0) {
        originalSpeed = Speed;
        // With a Speed of 10, a launch at 15 saves 10 and flies at 15; a following launch with
        // speed 0 puts 10 back and clears newSpeed.
        Speed = speed;
        newSpeed = true;
    } else if (newSpeed) {
        Speed = originalSpeed;  // a pooled shot gets its template speed back
        newSpeed = false;
    }
    transform()->SetRight({direction.x, direction.y, 0});
    Owner = owner;
    // Without radar a flag left by an earlier use of this pooled shot stays as it was.
    if (_isUseRadar) {
        Invoke("SetUseRadarDelay", &Projectile::SetUseRadarDelay, kRadarDelay);
    }
    Direction = direction;
    InitialVelocity = initialVelocity;
    // Runs last, so a subclass's hook already sees the direction, owner, speed and damage of this
    // launch.
    OnInitialized();
}

void Projectile::SetUseRadarDelay() {
    isUseRadar = true;
}

Vector2 Projectile::Position2D() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

void Projectile::DetectContacts() {
    const std::vector<RaycastHit2D> hits =
        Physics2D::LinecastAll(lastPosition, Position2D(), LayerCollision);
    for (const RaycastHit2D& hit : hits) {
        GameObject* other = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!other) {
            continue;
        }
        const auto* sibling = other->GetComponent<SimpleProjectile>();
        auto* damageable = other->GetComponent<ICanTakeDamage>();
        // The order of these tests matters: a shot of the same owner is singled out before damage
        // is considered.
        if (sibling && sibling->Owner == Owner) {
            OnCollideOwner();
        } else if (!damageable || other->GetComponent<Projectile>()) {
            OnCollideOther(hit);
        } else {
            OnCollideTakeDamage(hit, *damageable);
        }
    }
}

DF_REGISTER_COMPONENT(Projectile);

}  // namespace df

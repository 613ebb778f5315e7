/*
 * Flies a reusable dart in LateUpdate: it moves through the controller, looks for something to
 * damage, then answers floor and wall contacts from that same move. Init prepares a flight by
 * resetting the speed, the hop strength and the owner's grace period, so a reused dart needs it
 * again before each launch. A flight ends by deactivating the object, not by destroying it.
 */
#include "player/BouncingBullet.h"

#include "common/ICanTakeDamage.h"
#include "movement/Controller2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "pool/SpawnSystemHelper.h"

namespace df {

void BouncingBullet::Reflect(Reflector<BouncingBullet>& r) {
    r.Field("gravity", &BouncingBullet::gravity);
    r.Field("moveSpeed", &BouncingBullet::moveSpeed);
    r.Field("bounceForce", &BouncingBullet::bounceForce);
    r.Field("reduceForcePerImpact", &BouncingBullet::reduceForcePerImpact);
    r.Field("bouncingFX", &BouncingBullet::bouncingFX);
    r.Field("destroyFX", &BouncingBullet::destroyFX);
    r.Field("_direction", &BouncingBullet::_direction);
    r.Field("damageLayer", &BouncingBullet::damageLayer);
    r.Operation("AllowHitOwner", &BouncingBullet::AllowHitOwner);
}

void BouncingBullet::Start() {
    controller = GetComponent<Controller2D>();
}

void BouncingBullet::OnDisable() {
    // Drops a pending AllowHitOwner, which could otherwise end the grace period early in the next
    // flight of a reused dart.
    CancelInvoke();
}

void BouncingBullet::Init(Vector2 dir, GameObject* _owner) {
    velocity = {0, 0, 0};
    allowHitOwner = false;
    _direction = dir;
    owner = _owner;
    // bounceForce is the setting; bouncingForce is the working copy that shrinks during the
    // flight.
    bouncingForce = bounceForce;
    FaceFlight();
    Invoke("AllowHitOwner", &BouncingBullet::AllowHitOwner, kOwnerGrace);
}

void BouncingBullet::AllowHitOwner() {
    allowHitOwner = true;
}

void BouncingBullet::LateUpdate() {
    if (!controller) {
        return;
    }
    const float dt = Time::deltaTime();
    // Horizontal speed is rebuilt from the direction each frame, so a wall needs only to flip
    // _direction.x, while vertical speed builds up under gravity.
    velocity.x = _direction.x * moveSpeed;
    velocity.y -= gravity * dt;
    controller->Move(velocity * dt, false);
    const CollisionInfo& c = controller->collisions;
    // Without this the dart would press against the ceiling until gravity had used up its upward
    // speed.
    if (c.above) {
        velocity.y = 0;
    }
    // Damage is tested before the bounces, so a dart that hits a target neither hops nor turns;
    // after true it is already inactive.
    if (CheckHit()) {
        return;
    }
    const Vector2 hitPoint = c.ClosestHit.point;
    if (c.below) {
        if (TouchesOwnerTooSoon()) {
            return;
        }
        // The hop is weakened before it is used. With the defaults 5 and 0.5 the hops start at
        // 4.5, 4 and 3.5, and the tenth landing reaches 0 and ends the flight.
        bouncingForce -= reduceForcePerImpact;
        if (bouncingForce <= 0) {
            gameObject()->SetActive(false);
        } else {
            velocity.y = bouncingForce;
        }
        ShowFX(bouncingFX, hitPoint);
    }
    if (c.left || c.right) {
        if (TouchesOwnerTooSoon()) {
            return;
        }
        _direction.x = -_direction.x;
        FaceFlight();
        ShowFX(bouncingFX, hitPoint);
    }
}

bool BouncingBullet::TouchesOwnerTooSoon() const {
    if (allowHitOwner || !owner) {
        return false;
    }
    // Judges by the closest contact of the last move, so it has to be called after Move.
    const Collider2D* hit = controller->collisions.ClosestHit.collider.get();
    return hit && hit->gameObject() == owner.get();
}

void BouncingBullet::FaceFlight() {
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        sprite->flipX = _direction.x < 0;
    }
}

bool BouncingBullet::CheckHit() {
    const auto* box = GetComponent<BoxCollider2D>();
    if (!box) {
        return false;
    }
    const Rect bounds = box->bounds();
    // The probe is 0.9 times the box size, so a collider that just meets the dart's edge is not
    // counted.
    Collider2D* other =
        Physics2D::OverlapBox(bounds.center(), box->size() * kProbeScale, 0, damageLayer);
    if (!other) {
        return false;
    }
    if (!allowHitOwner && owner && other->gameObject() == owner.get()) {
        return false;
    }
    auto* target = other->gameObject()->GetComponent<ICanTakeDamage>();
    if (!target) {
        return false;  // not damageable: the dart flies on
    }
    const Vector2 p = controller->collisions.ClosestHit.point;
    // The dart itself is passed as the instigator, not its owner, so a target that compares
    // positions sees where the dart is.
    target->TakeDamage(1, {0, 0}, gameObject(), {p.x, p.y, 0});
    gameObject()->SetActive(false);
    const Vector3 at = transform()->position();
    ShowFX(destroyFX, {at.x, at.y});
    return true;
}

void BouncingBullet::ShowFX(const Ref<GameObject>& fx, Vector2 at) {
    if (fx) {
        SpawnSystemHelper::GetNextObject(fx.get(), true, at);
    }
}

DF_REGISTER_COMPONENT(BouncingBullet);

}  // namespace df

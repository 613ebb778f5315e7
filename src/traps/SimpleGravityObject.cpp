/*
 * Moves a box in two halves of a frame: Update works out the velocity, then LateUpdate moves the
 * box through Controller2D and reacts to what it ran into. The collision flags left by that move
 * choose the smoothing in the next Update. TakeDamage overwrites the velocity, which Update then
 * draws back towards speed.
 */
#include "traps/SimpleGravityObject.h"

#include "movement/Controller2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "sound/SoundManager.h"

namespace df {

void SimpleGravityObject::Reflect(Reflector<SimpleGravityObject>& r) {
    r.Field("soundHit", &SimpleGravityObject::soundHit);
    r.Field("speed", &SimpleGravityObject::speed);
    r.Field("gravity", &SimpleGravityObject::gravity);
    r.Field("canBeHit", &SimpleGravityObject::canBeHit);
    r.Field("forceBeHit", &SimpleGravityObject::forceBeHit);
    r.Operation("Flip", &SimpleGravityObject::Flip);
}

void SimpleGravityObject::Awake() {
    if (!controller) {
        controller = GetComponent<Controller2D>();
    }
}

void SimpleGravityObject::Update() {
    const bool grounded = controller && controller->collisions.below;
    // velocityXSmoothing carries the damping state from frame to frame, so a knock fades into the
    // normal slide instead of stopping dead, and more slowly in the air.
    velocity.x = Mathf::SmoothDamp(velocity.x, speed, velocityXSmoothing,
                                   grounded ? kGroundSmoothing : kAirSmoothing, Time::deltaTime());
    velocity.y -= gravity * Time::deltaTime();
}

void SimpleGravityObject::LateUpdate() {
    if (!controller) {
        return;
    }
    controller->Move(velocity * Time::deltaTime(), false);
    const CollisionInfo& c = controller->collisions;
    // Without this reset, gravity would pile up in velocity.y while the box rests, and it would
    // drop at full speed on leaving an edge.
    if (c.above || c.below) {
        velocity.y = 0;
    }
    // Runs on every frame the box rests on something, not just on landing.
    if (c.below && c.ClosestHit.collider) {
        if (auto* under = c.ClosestHit.collider->gameObject()->GetComponent<IStandOnEvent>()) {
            under->StandOnEvent(gameObject());
        }
    }
    // The sign of speed matters: a box that has turned but still touches the wall would otherwise
    // turn back on the next frame.
    if ((speed < 0 && c.left) || (speed > 0 && c.right)) {
        speed = -speed;
    }
}

void SimpleGravityObject::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* instigator,
                                     Vector3 /*hitPoint*/) {
    if (!canBeHit) {
        return;
    }
    // A missing instigator counts as a hit from the left. With the default forceBeHit, a hit from
    // the right sets velocity.x to -2.
    const bool fromRight =
        instigator && instigator->transform().position().x > transform()->position().x;
    const float s = fromRight ? -1.0f : 1.0f;
    velocity = {forceBeHit.x * s, forceBeHit.y * s, 0};
    SoundManager::PlaySfx(soundHit);
}

DF_REGISTER_COMPONENT(SimpleGravityObject);

}  // namespace df

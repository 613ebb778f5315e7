/*
 * Keeps a body's settings in fields and passes changes on to the simulation while the body has a
 * proxy there. OnEnable asks the world to add the body, and OnDisable and the destructor ask it to
 * remove it. In between, velocity and pose are read from the Box2D body; without a proxy they come
 * from the kept fields and the transform. Angles are degrees on this side and radians in Box2D, so
 * they are converted at each crossing.
 */
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/detail/B2Convert.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/PhysicsSystem.h"
#include "platform/physics2d/detail/Affine2.h"
#include "platform/physics2d/detail/BodyProxy.h"
#include "platform/physics2d/detail/PhysicsNode.h"
#include "platform/physics2d/detail/PhysicsWorld.h"

namespace df {

namespace {

constexpr float kMinMass = 1e-4f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (proxy_) {
        proxy_->node->world.RemoveBody(*this);
    }
}

void Rigidbody2D::Reflect(Reflector<Rigidbody2D>& r) {
    r.Field("bodyType", &Rigidbody2D::bodyType_);
    r.Field("gravityScale", &Rigidbody2D::gravityScale_);
    r.Field("mass", &Rigidbody2D::mass_);
    r.Field("drag", &Rigidbody2D::drag_);
    r.Field("angularDrag", &Rigidbody2D::angularDrag_);
    r.Field("freezeRotation", &Rigidbody2D::freezeRotation_);
}

void Rigidbody2D::OnEnable() {
    // With no engine there is no physics system, and the body just stays out of the simulation.
    if (PhysicsSystem* system = PhysicsSystem::Current()) {
        system->world().AddBody(*this);
    }
}

void Rigidbody2D::OnDisable() {
    if (proxy_) {
        proxy_->node->world.RemoveBody(*this);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) {
        return;
    }
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) {
        // Cleared in the fields as well, before the world is told, so no old speed is left in them
        // to come back with.
        velocity_ = {};
        angularVelocity_ = 0;
    }
    if (proxy_) {
        proxy_->node->world.BodyTypeChanged(*this);
    }
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    // False gives Dynamic whatever the type was before, so a static body becomes dynamic too.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// This setter and those for drag, angular drag and frozen rotation share the notification used for
// mass. The field is written first, because the call passes only the component.
void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (proxy_) {
        proxy_->node->world.BodyMassChanged(*this);
    }
}

Vector2 Rigidbody2D::velocity() const {
    // The simulation changes the velocity as it runs, while the field holds only what was last set
    // on this side, so the live body is asked first.
    return proxy_ ? ToVector(proxy_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // A NaN or infinite value is ignored and the old velocity stays; inside the solver it would
    // spread to whatever the body touches.
    if (!Finite(velocity)) {
        return;
    }
    velocity_ = velocity;
    if (proxy_) {
        proxy_->body->SetLinearVelocity(ToB2(velocity));
    }
}

float Rigidbody2D::angularVelocity() const {
    return proxy_ ? proxy_->body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        return;
    }
    angularVelocity_ = degreesPerSecond;
    if (proxy_) {
        // 90 degrees per second goes in as about 1.571 radians per second.
        proxy_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    }
}

void Rigidbody2D::SetMass(float mass) {
    // The negated comparison also catches NaN, which fails every ordering test; infinity passes it
    // and needs the second check. A mass of 0 ends up as 0.0001.
    if (!(mass >= kMinMass) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody2D on \"" + name() + "\": mass " + std::to_string(mass) +
                     " is not a positive number; using " + std::to_string(kMinMass));
        mass = kMinMass;
    }
    mass_ = mass;
    if (proxy_) {
        proxy_->node->world.BodyMassChanged(*this);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (proxy_) {
        proxy_->node->world.BodyMassChanged(*this);
    }
}

void Rigidbody2D::SetAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag;
    if (proxy_) {
        proxy_->node->world.BodyMassChanged(*this);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (proxy_) {
        proxy_->node->world.BodyMassChanged(*this);
    }
}

Vector2 Rigidbody2D::position() const {
    if (proxy_) {
        return ToVector(proxy_->body->GetPosition());
    }
    // Without a body the pose comes from the world matrix, so parents are taken into account.
    return Affine2::FromMatrix(transform()->localToWorldMatrix()).translation();
}

float Rigidbody2D::rotation() const {
    if (proxy_) {
        return proxy_->body->GetAngle() * Mathf::Rad2Deg;
    }
    return Affine2::FromMatrix(transform()->localToWorldMatrix()).Angle() * Mathf::Rad2Deg;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    // Without a body there is no computed centre of mass, and the object's position stands in.
    return proxy_ ? ToVector(proxy_->body->GetWorldCenter()) : position();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) {
        return;
    }
    if (!proxy_) {
        // Out of the simulation an impulse still changes the velocity it will come back with.
        if (mode == ForceMode2D::Impulse && bodyType_ == RigidbodyType2D::Dynamic) {
            // Impulse over mass is the change of velocity: an impulse of (6, 0) on a mass of 2
            // adds (3, 0). A continuous force is dropped here, since it needs simulated time to
            // act.
            velocity_ += force / mass_;
        }
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // The last argument wakes a sleeping body, which would otherwise ignore the push.
        proxy_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        proxy_->body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (!Finite(force) || !Finite(position)) {
        return;
    }
    if (!proxy_) {
        // With no body there is no spin to work out, so the position is dropped and only the
        // linear part is kept.
        AddForce(force, mode);
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        proxy_->body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
    } else {
        proxy_->body->ApplyForce(ToB2(force), ToB2(position), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    // Unlike a linear impulse, an angular one is not carried over while the body is out of the
    // simulation.
    if (!proxy_ || !std::isfinite(torque)) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        proxy_->body->ApplyAngularImpulse(torque, true);
    } else {
        proxy_->body->ApplyTorque(torque, true);
    }
}

bool Rigidbody2D::IsAwake() const {
    return proxy_ && proxy_->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (proxy_) {
        proxy_->body->SetAwake(true);
    }
}

DF_REGISTER_COMPONENT(Rigidbody2D);

}  // namespace df

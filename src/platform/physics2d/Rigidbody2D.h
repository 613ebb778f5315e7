#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/physics2d/ForceMode2D.h"
#include "platform/physics2d/RigidbodyType2D.h"

namespace df {

class BodyProxy;

// A simulated body. It carries the colliders of its object and of every descendant that has
// no nearer body. Dynamic bodies write their pose back to the transform after every physics
// step; a transform write teleports the body. Disabling the component takes the body out of
// the simulation (its colliders become static until it is enabled again).
class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    // Switching keeps the velocity, except to Static, which stops the body.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // The body's pose in the simulation (its transform's, between steps).
    Vector2 position() const;
    // Degrees, counter-clockwise as seen on screen.
    float rotation() const;
    Vector2 worldCenterOfMass() const;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    // Reflected fields: "bodyType", "gravityScale", "mass", "drag", "angularDrag",
    // "freezeRotation".
    static void Reflect(Reflector<Rigidbody2D>& r);

  private:
    friend class PhysicsWorld;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    // Kept while the body is out of the simulation, and restored when it comes back.
    Vector2 velocity_;
    float angularVelocity_ = 0;
    BodyProxy* proxy_ = nullptr;
};

}  // namespace df

#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class JointProxy;
class Rigidbody2D;

// A spring between this object's Rigidbody2D and either another body or a fixed point in the
// world. Disabling the component removes the spring; enabling it again puts it back.
class SpringJoint2D : public Component {
  public:
    ~SpringJoint2D() override;

    // The other body; when empty the spring holds on to `connectedAnchor` in world space.
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // In this body's own frame.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    // In the connected body's frame, or in the world when there is no connected body.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    // Rest length; with autoConfigureDistance it is measured when the spring is attached.
    // Setting it turns autoConfigureDistance off.
    float distance() const { return distance_; }
    void SetDistance(float distance);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool automatic) { autoConfigureDistance_ = automatic; }
    // Oscillations per second; 0 makes a rigid rod.
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool collide);
    // Whether the spring is attached in the simulation now.
    bool isAttached() const;

    void OnEnable() override;
    void OnDisable() override;

    // Reflected fields: "connectedBody", "anchor", "connectedAnchor", "distance",
    // "autoConfigureDistance", "frequency", "dampingRatio", "enableCollision".
    static void Reflect(Reflector<SpringJoint2D>& r);

  private:
    friend class PhysicsWorld;
    void Changed();

    static constexpr float kDefaultDistance = 1;
    static constexpr float kDefaultFrequency = 1;

    Ref<Rigidbody2D> connectedBody_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    float distance_ = kDefaultDistance;
    bool autoConfigureDistance_ = true;
    float frequency_ = kDefaultFrequency;
    float dampingRatio_ = 0;
    bool enableCollision_ = false;
    JointProxy* proxy_ = nullptr;
};

}  // namespace df

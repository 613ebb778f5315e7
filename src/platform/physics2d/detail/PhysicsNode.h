#pragma once

#include <vector>

#include "platform/core/Matrix4x4.h"
#include "platform/core/Transform.h"

class b2Body;

namespace df {

class BodyProxy;
class ColliderProxy;
class GameObject;
class PhysicsWorld;

// The physics side of one scene object that has colliders or a body: it listens to the
// object's transform so that a write is seen by the next query or step.
class PhysicsNode final : public TransformListener {
  public:
    PhysicsNode(PhysicsWorld& owner, GameObject& node) : world(owner), object(node) {}
    void OnTransformChanged() override;
    void OnLayerChanged() override;

    PhysicsWorld& world;
    GameObject& object;
    std::vector<ColliderProxy*> colliders;  // in the order they were enabled
    BodyProxy* body = nullptr;              // this object's own Rigidbody2D
    b2Body* staticBody = nullptr;           // carries this object's colliders that have no body
    bool dirty = false;
    Matrix4x4 synced;  // the world matrix the simulation last agreed with
};

}  // namespace df

#pragma once

#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"

class b2Body;

namespace df {

class ColliderProxy;
class PhysicsNode;
class Rigidbody2D;

// What the physics world keeps for one enabled Rigidbody2D.
class BodyProxy {
  public:
    Rigidbody2D* rigidbody = nullptr;
    PhysicsNode* node = nullptr;
    b2Body* body = nullptr;
    std::vector<ColliderProxy*> colliders;
    // Turns written back are relative to the transform's rotation when the body last took its
    // pose from the transform, so repeated write-backs do not drift.
    Quaternion baseRotation;
    float baseAngle = 0;
    Vector2 lastPosition;
    float lastAngle = 0;
};

}  // namespace df

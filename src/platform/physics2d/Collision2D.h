#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/physics2d/ContactPoint2D.h"

namespace df {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// A solid contact that began, as seen by one of its two colliders.
class Collision2D {
  public:
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body, if any
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body, if any
    // The other side's velocity minus the receiver's, at the first contact point.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    // The other collider's object.
    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace df

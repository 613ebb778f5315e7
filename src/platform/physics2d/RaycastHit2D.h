#pragma once

#include "platform/core/Vector2.h"

namespace df {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// The result of a cast. Empty (false) when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    // Out of the hit collider, towards the caster; −direction when the cast started inside.
    Vector2 normal;
    float distance = 0;
    // distance / cast length (of the length actually swept when the cast was unlimited).
    float fraction = 0;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace df

/*
 * Reaches the object, transform and body behind a hit through its collider; an empty hit gives
 * null, so callers need no test beforehand.
 */
#include "platform/physics2d/RaycastHit2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"

namespace df {

GameObject* RaycastHit2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace df

/*
 * Shortcuts to the other collider's object and transform, both null when the contact carries no
 * collider.
 */
#include "platform/physics2d/Collision2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"

namespace df {

GameObject* Collision2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

}  // namespace df

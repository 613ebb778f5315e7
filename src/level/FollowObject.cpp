/*
 * Start settles the target once and Update copies its position every frame, axis by axis; z and a
 * switched-off axis keep the object's own value.
 */
#include "level/FollowObject.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace df {

void FollowObject::Reflect(Reflector<FollowObject>& r) {
    r.Field("target", &FollowObject::target);
    r.Field("offset", &FollowObject::offset);
    r.Field("followX", &FollowObject::followX);
    r.Field("followY", &FollowObject::followY);
}

void FollowObject::Start() {
    if (!target && Camera::main()) {
        target = Camera::main()->gameObject();
    }
}

void FollowObject::Update() {
    // Without a target the object stays where it is.
    if (!target) {
        return;
    }
    const Vector3 to = target->transform().position();
    Vector3 p = transform()->position();
    if (followX) {
        p.x = to.x + offset.x;
    }
    if (followY) {
        p.y = to.y + offset.y;
    }
    transform()->SetPosition(p);
}

DF_REGISTER_COMPONENT(FollowObject);

}  // namespace df

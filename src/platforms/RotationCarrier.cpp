/*
 * Keeps riders in place on a turning box by comparing two poses of the same transform. Start
 * stores the first matrix. LateUpdate then looks for bodies along the top face under the stored
 * matrix, pushes them by the change up to the current one, and stores the current matrix for the
 * next frame.
 */
#include "platforms/RotationCarrier.h"

#include <set>

#include "movement/Controller2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace df {

void RotationCarrier::Reflect(Reflector<RotationCarrier>& r) {
    r.Field("passengerMask", &RotationCarrier::passengerMask);
    r.LateUpdatePriority(kLateUpdatePriority);
}

void RotationCarrier::Start() {
    if (!box) {
        box = GetComponent<BoxCollider2D>();
    }
    last_ = transform()->localToWorldMatrix();
}

void RotationCarrier::LateUpdate() {
    const Matrix4x4 now = transform()->localToWorldMatrix();
    if (!box) {
        // Stay current even without a box, so that a box assigned later does not carry riders
        // through all the motion made meanwhile.
        last_ = now;
        return;
    }
    // The strip just above the top face, as the face lay last frame.
    const Vector2 size = box->size();
    const Vector2 offset = box->offset();
    const Vector3 stripLocal{offset.x, offset.y + size.y / 2 + kProbeHeight / 2, 0};
    const Vector3 centre = last_.MultiplyPoint(stripLocal);
    const Vector3 across = last_.MultiplyVector({1, 0, 0});
    const Vector3 up = last_.MultiplyVector({0, 1, 0});
    const float angle = Mathf::Atan2Deg(across.y, across.x);
    const Vector2 strip{size.x * across.magnitude(), kProbeHeight * up.magnitude()};
    const Matrix4x4 back = last_.inverseAffine();
    std::set<GameObject*> moved;
    Physics2D::OverlapBoxAll({centre.x, centre.y}, strip, angle, passengerMask, riders_);
    for (Collider2D* c : riders_) {
        GameObject* rider = c->gameObject();
        // A body with several colliders is listed once per collider; the set lets it be carried a
        // single time.
        if (rider == gameObject() || !moved.insert(rider).second) {
            continue;
        }
        auto* controller = rider->GetComponent<Controller2D>();
        if (!controller) {
            continue;
        }
        const Vector3 feet = rider->transform().position();
        // World to platform space under the old pose, then back out under the new one. If the
        // platform turns 90 degrees counter-clockwise about the origin, feet at (2, 0) go to (0,
        // 2), a delta of (-2, 2).
        const Vector3 carried = now.MultiplyPoint(back.MultiplyPoint(feet));
        const Vector3 delta{carried.x - feet.x, carried.y - feet.y, 0};
        if (delta.x != 0 || delta.y != 0) {
            controller->Move(delta, true);
        }
    }
    last_ = now;
}

DF_REGISTER_COMPONENT(RotationCarrier);

}  // namespace df

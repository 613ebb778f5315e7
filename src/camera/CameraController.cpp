/*
 * Eases the camera towards a point offset from its target, a fraction of the remaining distance
 * each frame.
 */
#include "camera/CameraController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace df {

void CameraController::Reflect(Reflector<CameraController>& r) {
    r.Field("target", &CameraController::target);
    r.Field("trackingSpeed", &CameraController::trackingSpeed);
}

void CameraController::Start() {
    // A target that is already set wins over the lookup by name.
    if (!target) {
        target = GameObject::Find(kDefaultTargetName);
    }
}

void CameraController::Update() {
    if (!target) {
        return;
    }
    const Vector3 t = target->transform().position();
    const Vector3 goal{t.x + kOffsetX, t.y, kCameraZ};
    const Vector3 here = transform()->position();
    // Capped at 1 so a long frame lands on the goal instead of overshooting it.
    const float fraction = Mathf::Min(1.0f, trackingSpeed * kRateScale * Time::deltaTime());
    transform()->SetPosition(here + (goal - here) * fraction);
}

DF_REGISTER_COMPONENT(CameraController);

}  // namespace df

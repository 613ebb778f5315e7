/*
 * Starts screen shakes by adding a new CameraFX_Shake component to a camera's object; the shorter
 * overloads fill in the class defaults and end in the three-argument one.
 */
#include "camera/CameraFX.h"

#include "camera/CameraFX_Shake.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace df {

void CameraFX::Reflect(Reflector<CameraFX>& /*r*/) {}

void CameraFX::Awake() {
    CurrentCamera = Camera::main();
}

CameraFX_Shake* CameraFX::EarthQuakeShake(float duration, float speed, float size) {
    // Falls back to the main camera when the reference taken in Awake is unset or its camera is
    // gone.
    Camera* cam = CurrentCamera ? CurrentCamera.get() : Camera::main();
    if (!cam) {
        return nullptr;
    }
    auto* shake = cam->gameObject()->AddComponent<CameraFX_Shake>();
    // Setting these after AddComponent is early enough, as the shake first reads them in its
    // Update.
    shake->Size = size;
    shake->Duration = duration;
    shake->Speed = speed;
    return shake;
}

CameraFX_Shake* CameraFX::EarthQuakeShake(float duration, float speed) {
    return EarthQuakeShake(duration, speed, kDefaultSize);
}

CameraFX_Shake* CameraFX::EarthQuakeShake(float duration) {
    return EarthQuakeShake(duration, kDefaultSpeed, kDefaultSize);
}

CameraFX_Shake* CameraFX::EarthQuakeShake() {
    return EarthQuakeShake(kDefaultDuration, kDefaultSpeed, kDefaultSize);
}

DF_REGISTER_COMPONENT(CameraFX);

}  // namespace df

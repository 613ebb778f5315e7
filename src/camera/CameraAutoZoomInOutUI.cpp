/*
 * Swings a camera's orthographic size back and forth with an endless routine that Start launches
 * after looking up the Camera on the same object.
 */
#include "camera/CameraAutoZoomInOutUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace df {

void CameraAutoZoomInOutUI::Reflect(Reflector<CameraAutoZoomInOutUI>& r) {
    r.Field("speed", &CameraAutoZoomInOutUI::speed);
    r.Field("minSize", &CameraAutoZoomInOutUI::minSize);
    r.Field("maxSize", &CameraAutoZoomInOutUI::maxSize);
}

void CameraAutoZoomInOutUI::Start() {
    camera = GetComponent<Camera>();
    StartRoutine(BreatheCo());
}

Routine CameraAutoZoomInOutUI::BreatheCo() {
    bool growing = true;
    while (true) {
        const float from = growing ? minSize : maxSize;
        const float to = growing ? maxSize : minSize;
        float p = 0;
        while (p < 1) {
            // A sweep lasts 1 / speed seconds, so 2 seconds at speed 0.5. The clamp makes it end
            // exactly on the target size, where the next one begins.
            p = Mathf::Clamp01(p + Time::deltaTime() * speed);
            if (camera) {
                camera->orthographicSize = Mathf::Lerp(from, to, p);
            }
            co_await NextFrame();
        }
        growing = !growing;
    }
}

DF_REGISTER_COMPONENT(CameraAutoZoomInOutUI);

}  // namespace df

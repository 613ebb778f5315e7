#include "level/CameraFadeInEffect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Overlay.h"

namespace df {

void CameraFadeInEffect::Reflect(Reflector<CameraFadeInEffect>& r) {
    r.Field("color", &CameraFadeInEffect::color);
    r.Field("time", &CameraFadeInEffect::time);
}

void CameraFadeInEffect::Start() {
    currentTime = 0;
    colorLerp = color;
}

void CameraFadeInEffect::Update() {
    currentTime += Time::deltaTime();
    // A zero time fades at once rather than dividing by it.
    const float t = time > 0 ? Mathf::Clamp01(currentTime / time) : 1;
    colorLerp = Color(color.r * (1 - t), color.g * (1 - t), color.b * (1 - t), color.a * (1 - t));
    if (currentTime > time) {
        Engine::Current().Destroy(gameObject());
    }
}

void CameraFadeInEffect::LateUpdate() {
    // The overlay's own fill is the tinted white texture.
    Overlay::FullScreenTexture(nullptr, colorLerp);
}

DF_REGISTER_COMPONENT(CameraFadeInEffect);

}  // namespace df

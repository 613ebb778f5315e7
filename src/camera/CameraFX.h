#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class Camera;
class CameraFX_Shake;

// Entry points for screen shakes; the component itself only names the camera that shakes.
class CameraFX : public Component {
  public:
    static inline Ref<Camera> CurrentCamera;

    static constexpr float kDefaultDuration = 1;
    static constexpr float kDefaultSpeed = 15;
    static constexpr float kDefaultSize = 2;

    void Awake() override;

    // Each call adds its own effect, so overlapping shakes stack. nullptr when there is no
    // camera to shake.
    static CameraFX_Shake* EarthQuakeShake(float duration, float speed, float size);
    static CameraFX_Shake* EarthQuakeShake(float duration, float speed);
    static CameraFX_Shake* EarthQuakeShake(float duration);
    static CameraFX_Shake* EarthQuakeShake();

    static void Reflect(Reflector<CameraFX>& r);
};

}  // namespace df

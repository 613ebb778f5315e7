#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

// The run's settings object: frame rate, screen size, a frame-time display and the store
// page. It lives for the whole run.
class GameMode : public Component {
  public:
    static inline Ref<GameMode> Instance;
    static constexpr float kFrameTimeSmoothing = 0.1f;

    bool showInfor = true;
    int setFPS = 60;
    bool setScreenResolution = true;
    Vector2 screenResolution{1280, 720};
    float deltaTime = 0;
    std::string androidLink;
    bool showPassLevelButton = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OpenStoreLink();
    void OpenGooglePlayLink();

    // "16.7 ms (60 fps)" for a smoothed frame time in seconds.
    static std::string FrameTimeLabel(float seconds);

    static void Reflect(Reflector<GameMode>& r);
};

}  // namespace df

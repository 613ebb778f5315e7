/*
 * Holds game-wide display settings and store links in an object that outlives scene changes. Awake
 * publishes the instance and reads the link, Start applies the frame rate and, if asked, the
 * resolution, and Update draws the frame time and resolution labels while showInfor is on.
 */
#include "ui/GameMode.h"

#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Rect.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/render/Overlay.h"
#include "platform/render/Screen.h"
#include "sound/SoundManager.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
constexpr int kLabelHeightPercent = 2;
constexpr float kSecondLabelX = 250;
// Outside addresses live in the settings file, not in scenes.
constexpr const char* kStorePageSetting = "links.storePage";
}  // namespace

void GameMode::Reflect(Reflector<GameMode>& r) {
    r.Field("showInfor", &GameMode::showInfor);
    r.Field("setFPS", &GameMode::setFPS);
    r.Field("setScreenResolution", &GameMode::setScreenResolution);
    r.Field("screenResolution", &GameMode::screenResolution);
    r.Field("androidLink", &GameMode::androidLink);
    r.Field("showPassLevelButton", &GameMode::showPassLevelButton);
    r.Operation("OpenStoreLink", &GameMode::OpenStoreLink);
    r.Operation("OpenGooglePlayLink", &GameMode::OpenGooglePlayLink);
}

void GameMode::Awake() {
    Instance = this;
    // Replaces whatever link the scene carried, so editing androidLink there has no effect once
    // this has run.
    androidLink = Settings::GetString(kStorePageSetting);
    Engine::Current().DontDestroyOnLoad(gameObject());
}

void GameMode::Start() {
    Screen::SetTargetFrameRate(setFPS);
    if (setScreenResolution) {
        Screen::SetResolution(static_cast<int>(screenResolution.x),
                              static_cast<int>(screenResolution.y), true);
    }
}

void GameMode::Update() {
    if (!showInfor) {
        return;
    }
    // A running average: each frame moves the value part of the way towards the latest frame time,
    // so the label stays readable. Unscaled time keeps the figure true when the game is slowed or
    // paused.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * kFrameTimeSmoothing;
    const int w = Screen::width();
    // Multiplying first matters in whole numbers: a height of 1080 gives 2160 / 100 = 21, whereas
    // dividing 2 by 100 first would give 0.
    const int h = Screen::height() * kLabelHeightPercent / 100;
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    Overlay::Label(Rect{0, 0, fw, fh}, FrameTimeLabel(deltaTime), h, Color::white());
    Overlay::Label(Rect{kSecondLabelX, 0, fw, fh},
                   std::to_string(Screen::resolutionWidth()) + "x" +
                       std::to_string(Screen::resolutionHeight()),
                   h, Color::white());
}

std::string GameMode::FrameTimeLabel(float seconds) {
    char buf[64];
    // For 0.02 seconds the label reads "20.0 ms (50 fps)". Zero seconds shows 0 fps instead of
    // dividing by zero.
    const float fps = seconds > 0 ? 1.0f / seconds : 0.0f;
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", seconds * 1000.0f, fps);
    return buf;
}

void GameMode::OpenStoreLink() {
    Application::OpenURL(androidLink);
    // Only the first visit to the store page gets the purchase chime.
    if (!GlobalValue::isOpenRateButton()) {
        if (SoundManager::Instance) {
            SoundManager::PlaySfx(SoundManager::Instance->soundPurchased);
        }
        // Set even when there was no sound manager to play the chime, so that visit still counts
        // as the first.
        GlobalValue::SetIsOpenRateButton(true);
    }
}

void GameMode::OpenGooglePlayLink() {
    Application::OpenURL(androidLink);
}

DF_REGISTER_COMPONENT(GameMode);

}  // namespace df

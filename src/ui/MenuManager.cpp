/*
 * Switches the panels over a running level and carries out the scene changes that leave it. Start
 * hides all but the start panel and launches a coroutine that, two seconds later, shows the
 * in-level display and starts the game. Later events come in as method calls, and those that need
 * a delay run as coroutines of their own. Whether the game is paused is not stored here but read
 * from the time scale, which is 0 during a pause, so the next, restart and home actions set it
 * back to 1 before loading.
 */
#include "ui/MenuManager.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/ControllerInput.h"
#include "services/AdsManager.h"
#include "session/GameManager.h"
#include "session/LevelManager.h"
#include "sound/SoundManager.h"
#include "ui/BlackScreenUI.h"
#include "ui/GameMode.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/options/OptionsPanel.h"
#include "values/GameOptions.h"
#include "values/GlobalValue.h"
#include "values/LevelMapType.h"

namespace df {
namespace {
constexpr float kPercent = 100;
const std::string kHomeScene = "MainMenu";

void Show(const Ref<GameObject>& panel, bool show) {
    if (panel) {
        panel->SetActive(show);
    }
}

// With no game manager nothing asks for hiding, so the display counts as visible.
bool GUIHidden() {
    return GameManager::Instance && GameManager::Instance->hideGUI;
}
}  // namespace

void MenuManager::Reflect(Reflector<MenuManager>& r) {
    r.Field("Startmenu", &MenuManager::Startmenu);
    r.Field("GUI", &MenuManager::GUI);
    r.Field("Gameover", &MenuManager::Gameover);
    r.Field("GameFinish", &MenuManager::GameFinish);
    r.Field("GamePause", &MenuManager::GamePause);
    r.Field("SaveMe", &MenuManager::SaveMe);
    r.Field("Loading", &MenuManager::Loading);
    r.Field("Controller", &MenuManager::Controller);
    r.Field("soundImage", &MenuManager::soundImage);
    r.Field("musicImage", &MenuManager::musicImage);
    r.Field("soundImageOn", &MenuManager::soundImageOn);
    r.Field("soundImageOff", &MenuManager::soundImageOff);
    r.Field("musicImageOn", &MenuManager::musicImageOn);
    r.Field("musicImageOff", &MenuManager::musicImageOff);
    r.Field("passLevelButton", &MenuManager::passLevelButton);
    r.Field("SaveMeAdsCount", &MenuManager::SaveMeAdsCount);
    r.Field("slider", &MenuManager::slider);
    r.Field("progressText", &MenuManager::progressText);
    r.Operation("Pause", &MenuManager::Pause);
    r.Operation("TurnSound", &MenuManager::TurnSound);
    r.Operation("TurnMusic", &MenuManager::TurnMusic);
    r.Operation("NextLevel", &MenuManager::NextLevel);
    r.Operation("RestartGame", &MenuManager::RestartGame);
    r.Operation("HomeScene", &MenuManager::HomeScene);
    r.Operation("ForceFinishLevel", &MenuManager::ForceFinishLevel);
    r.Operation("OpenStoreLink", &MenuManager::OpenStoreLink);
    r.Operation("TurnController", &MenuManager::TurnController);
    r.Operation("TurnGUI", &MenuManager::TurnGUI);
    r.Operation("OpenSaveMe", &MenuManager::OpenSaveMe);
    r.Operation("GameOver", &MenuManager::GameOver);
    r.Operation("Gamefinish", &MenuManager::Gamefinish);
    r.Operation("LoadAsynchronously", &MenuManager::LoadAsynchronously);
}

void MenuManager::Awake() {
    Instance = this;
    current = this;
    // The handler only raises a flag, and Update decides what to do with it. The id is kept
    // because the lambda holds this and has to be removed in OnDestroy.
    focusLostId_ = Application::focusLost.Subscribe([this] { pauseOnFocus_ = true; });
}

void MenuManager::OnDestroy() {
    // The event outlives this object; a handler left behind would write to a destroyed menu.
    Application::focusLost.Unsubscribe(focusLostId_);
}

// Leaving the window mid-level opens the pause panel (the runner already holds the game
// still until the focus returns); only a level in play is paused, and only once.
void MenuManager::Update() {
    if (!pauseOnFocus_) {
        return;
    }
    // Cleared before the checks, so a focus loss outside play is dropped and cannot open the pause
    // panel later.
    pauseOnFocus_ = false;
    const bool playing =
        GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
    // Pause is a toggle: called with the time scale at 0 it would resume the game, so the scale is
    // tested first.
    if (playing && Time::timeScale() != 0 && !(GamePause && GamePause->activeSelf())) {
        Pause();
    }
}

void MenuManager::Start() {
    Show(Startmenu, true);
    Show(GUI, false);
    Show(Gameover, false);
    Show(GameFinish, false);
    Show(GamePause, false);
    Show(SaveMe, false);
    Show(Loading, false);
    StartRoutine(StartCo(kStartTime));

    ShowSprite(soundImage, soundImageOn, soundImageOff, GlobalValue::isSound);
    ShowSprite(musicImage, musicImageOn, musicImageOff, GlobalValue::isMusic);
    SoundManager::ApplySwitches();
    // Skipping a level is offered only when the run's settings allow it.
    Show(passLevelButton, GameMode::Instance && GameMode::Instance->showPassLevelButton);
}

Routine MenuManager::StartCo(float time) {
    // The two waits add up to the given time: of 2 seconds, 1.5 pass before the animation is
    // triggered and 0.5 are left for it to play.
    co_await WaitForSeconds(time - kStartAnimationTime);
    if (Startmenu) {
        if (auto* anim = Startmenu->GetComponent<Animator>()) {
            anim->SetTrigger("play");
        }
    }
    co_await WaitForSeconds(kStartAnimationTime);
    Show(Startmenu, false);
    // A hero that fell out of a broken map before the start is not brought back to play.
    if (GameManager::Instance && GameManager::Instance->State() != GameState::Menu) {
        co_return;
    }
    ShowGUIUnlessHidden();
    if (GameManager::Instance) {
        GameManager::Instance->StartGame();
    }
}

void MenuManager::ShowGUIUnlessHidden() {
    Show(GUI, !GUIHidden());
}

void MenuManager::ShowSprite(Ref<ui::Image>& image, const SpriteRef& on, const SpriteRef& off,
                             bool isOn) {
    if (image) {
        image->sprite = isOn ? on : off;
    }
}

void MenuManager::Pause() {
    // The pause key held while rebinding keys must not resume the level under the panel.
    if (OptionsPanel::Instance && OptionsPanel::Instance->isOpen()) {
        return;
    }
    SoundManager::Click();
    if (Time::timeScale() != 0) {
        Show(GamePause, true);
        Show(GUI, false);
        Time::SetTimeScale(0);
        SoundManager::PauseMusic(true);
    } else {
        Show(GamePause, false);
        ShowGUIUnlessHidden();
        // Resuming takes the speed from the options rather than 1, so a chosen game speed survives
        // the pause.
        Time::SetTimeScale(GameOptions::TimeScale());
        SoundManager::PauseMusic(false);
    }
    // A finger left on a move button must not carry the hero on through the pause.
    if (ControllerInput::Instance) {
        ControllerInput::Instance->StopMove();
    }
}

void MenuManager::TurnSound() {
    SoundManager::TurnSound();
    ShowSprite(soundImage, soundImageOn, soundImageOff, GlobalValue::isSound);
}

void MenuManager::TurnMusic() {
    SoundManager::TurnMusic();
    ShowSprite(musicImage, musicImageOn, musicImageOff, GlobalValue::isMusic);
}

void MenuManager::NextLevel() {
    Time::SetTimeScale(1);
    SoundManager::Click();
    // Raised first because the check below asks about the level to come. It stays raised when
    // there is no map and the player is sent to the menu scene instead.
    GlobalValue::levelPlaying += 1;
    if (!LevelManager::HasMap(GlobalValue::levelPlaying)) {
        // The last built level: the level map shows what comes later as "Coming soon".
        MainMenuHomeScene::arriveAt = MainMenuHomeScene::Arrival::LevelMap;
        Leave(kHomeScene);
        return;
    }
    // The same level scene places the next map.
    Leave(SceneManager::GetActiveScene().name);
}

void MenuManager::RestartGame() {
    Time::SetTimeScale(1);
    SoundManager::Click();
    // levelPlaying is left alone, so loading the active scene again brings back the same level.
    Leave(SceneManager::GetActiveScene().name);
}

void MenuManager::HomeScene() {
    SoundManager::Click();
    Time::SetTimeScale(1);
    Leave(kHomeScene);
}

// The load screen goes up before the load starts, so the bar that LoadCo fills can be seen.
// LoadAsynchronously on its own does not show it; the forced scene change in GamefinishCo calls it
// that way, behind its own black screen.
void MenuManager::Leave(const std::string& scene) {
    Show(Loading, true);
    LoadAsynchronously(scene);
}

void MenuManager::ForceFinishLevel() {
    if (GameManager::Instance) {
        GameManager::Instance->GameFinish(0);
    }
}

void MenuManager::OpenStoreLink() {
    // The store address belongs to the run's settings object.
    if (GameMode::Instance) {
        GameMode::Instance->OpenStoreLink();
    } else {
        Log::Warning("OpenStoreLink: no settings object in this run");
    }
}

void MenuManager::TurnController(bool turnOn) {
    // The touch controls are a template of their own; unlinked, they are the relay's object.
    if (!Controller && ControllerInput::Instance) {
        ControllerInput::Instance->gameObject()->SetActive(turnOn);
        return;
    }
    Show(Controller, turnOn);
}

void MenuManager::TurnGUI(bool turnOn) {
    // The game manager's hideGUI wins over a request to show the display.
    Show(GUI, turnOn && !GUIHidden());
}

void MenuManager::OpenSaveMe(bool open) {
    // Cancels an opening that is still waiting. Without this, a close within the one-second delay
    // would be undone when the old routine shows the panel after all.
    StopRoutine(openSaveMe_);
    if (open) {
        openSaveMe_ = StartRoutine(OpenSaveMeCo());
    } else {
        Show(SaveMe, false);
    }
}

Routine MenuManager::OpenSaveMeCo() {
    co_await WaitForSeconds(kSaveMeDelay);
    Show(SaveMe, true);
}

void MenuManager::GameOver() {
    StartRoutine(GameOverCo());
}

Routine MenuManager::GameOverCo() {
    // The display goes at once, while the panel waits for the delay.
    Show(GUI, false);
    co_await WaitForSeconds(kGameOverDelay);
    Show(Gameover, true);
}

void MenuManager::Gamefinish() {
    StartRoutine(GamefinishCo(kFinishTime));
}

// With the constants in use, the ad is requested 2 seconds after the finish and the finish panel
// follows 0.2 seconds later, or the forced scene change begins.
Routine MenuManager::GamefinishCo(float time) {
    Show(GUI, false);
    co_await WaitForSeconds(time);
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowNormalAd(GameState::Finish);
    }
    co_await WaitForSeconds(kFinishAdPause);
    LevelMapType* map = LevelMapType::Instance.get();
    // A map that forces its next scene skips the finish panel and its music. The fade time is
    // waited out even when there is no black screen to show.
    if (map && map->forceLoadScene) {
        if (BlackScreenUI::instance) {
            BlackScreenUI::instance->Show(kForcedSceneFade);
        }
        co_await WaitForSeconds(kForcedSceneFade);
        LoadAsynchronously(map->sceneName);
        co_return;
    }
    Show(GameFinish, true);
    SoundManager::SetMusicVolume(1);
    if (SoundManager::Instance) {
        SoundManager::PlayMusic(SoundManager::Instance->musicFinishPanel, false);
    }
}

float MenuManager::LoadingFraction(float progress) {
    // Dividing by 0.9 lets the bar fill up before the switch: 0.45 becomes 0.5 and 0.9 becomes 1.
    // The clamp holds back anything reported above that.
    return Mathf::Clamp01(progress / kLoadReadyProgress);
}

std::string MenuManager::LoadingLabel(float fraction) {
    // The cast drops the fraction, so 0.999 reads "99%" and "100%" appears only when the bar is
    // full.
    return std::to_string(static_cast<int>(fraction * kPercent)) + "%";
}

void MenuManager::LoadAsynchronously(const std::string& name) {
    StartRoutine(LoadCo(name));
}

// The name is taken by value because the coroutine runs on after its caller has returned; a
// reference could point to a string that is gone by then.
Routine MenuManager::LoadCo(std::string name) {
    const std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(name);
    while (!op->isDone) {
        const float p = LoadingFraction(op->progress);
        if (slider) {
            slider->SetValue(p);
        }
        if (progressText) {
            progressText->SetText(LoadingLabel(p));
        }
        co_await NextFrame();
    }
}

DF_REGISTER_COMPONENT(MenuManager);

}  // namespace df

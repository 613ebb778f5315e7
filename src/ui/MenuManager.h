#pragma once

#include <string>

#include "common/ILevelMenus.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/SpriteRef.h"

namespace df {

class GameObject;

namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui

// Owns the panels drawn over a running level and the scene changes that leave it: the start
// screen, the in-level display, pause, save-me, finish, game over and loading.
class MenuManager : public Component, public ILevelMenus {
  public:
    static inline Ref<MenuManager> Instance;
    static constexpr float kStartTime = 2;
    static constexpr float kStartAnimationTime = 0.5f;
    static constexpr float kSaveMeDelay = 1;
    static constexpr float kGameOverDelay = 2;
    static constexpr float kFinishTime = 2;
    static constexpr float kFinishAdPause = 0.2f;
    static constexpr float kForcedSceneFade = 2;
    // An asynchronous load reports this much until the switch.
    static constexpr float kLoadReadyProgress = 0.9f;

    // Tuning, from the level menus' template: its panels and the pieces it updates.
    Ref<GameObject> Startmenu;  // shown for the first seconds of a level
    Ref<GameObject> GUI;        // the in-level display
    Ref<GameObject> Gameover;
    Ref<GameObject> GameFinish;
    Ref<GameObject> GamePause;
    Ref<GameObject> SaveMe;      // the offer to continue after a death
    Ref<GameObject> Loading;     // the load screen with its bar
    Ref<GameObject> Controller;  // the touch controls; the input relay's object when unset
    Ref<ui::Image> soundImage;   // the sound button's icon
    Ref<ui::Image> musicImage;   // and the music button's
    SpriteRef soundImageOn;
    SpriteRef soundImageOff;
    SpriteRef musicImageOn;
    SpriteRef musicImageOff;
    Ref<GameObject> passLevelButton;  // shown when the game mode offers skipping a level
    Ref<ui::Slider> slider;           // the load bar
    Ref<ui::Text> progressText;       // and its percentage

    // Run-time state.
    int SaveMeAdsCount = 0;  // paid continues so far; reflected, but no template sets it

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Pause() override;
    void TurnSound();
    void TurnMusic();
    void NextLevel();
    void RestartGame() override;
    void HomeScene();
    void ForceFinishLevel();
    void OpenStoreLink();
    void TurnController(bool turnOn) override;
    void TurnGUI(bool turnOn) override;
    void OpenSaveMe(bool open) override;
    void GameOver() override;
    void Gamefinish() override;
    void LoadAsynchronously(const std::string& name);
    int PaidContinues() const override { return SaveMeAdsCount; }
    Transform* PanelRoot() override { return transform(); }

    // The bar's share of a reported load progress, and the label for it ("45%").
    static float LoadingFraction(float progress);
    static std::string LoadingLabel(float fraction);

    static void Reflect(Reflector<MenuManager>& r);

  private:
    Routine StartCo(float time);
    Routine OpenSaveMeCo();
    Routine GameOverCo();
    Routine GamefinishCo(float time);
    Routine LoadCo(std::string name);
    void ShowSprite(Ref<ui::Image>& image, const SpriteRef& on, const SpriteRef& off, bool isOn);
    void ShowGUIUnlessHidden();
    void Leave(const std::string& scene);

    RoutineHandle openSaveMe_;
    int focusLostId_ = 0;
    bool pauseOnFocus_ = false;
};

}  // namespace df

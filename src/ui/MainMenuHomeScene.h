#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRef.h"

namespace df {

class GameObject;
class SoundManager;

namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui

// The home screen: start menu, world chooser, shop and settings (one at a time), the sound
// and music switches, and the way into a level or a story.
class MainMenuHomeScene : public Component {
  public:
    static inline Ref<MainMenuHomeScene> Instance;
    static inline const std::string kForestIntroKey = "ForestIntro";
    static inline const std::string kNotDone = "NOTDONE";
    static inline const std::string kDone = "ISDONE";
    static inline const std::string kForestStory = "StoryForest";

    // The panel the home screen opens on when it next starts: the forest story returns to
    // the world chooser, the last built level's Next to the level map. Used once.
    enum class Arrival { StartMenu, WorldChooser, LevelMap };
    static inline Arrival arriveAt = Arrival::StartMenu;

    Ref<GameObject> StartMenu;
    Ref<GameObject> WorldsChoose;
    Ref<GameObject> LevelMap;
    Ref<GameObject> LoadingScreen;
    Ref<GameObject> Shop;
    Ref<GameObject> Settings;
    Ref<SoundManager> soundManager;
    Ref<ui::Image> soundImage;
    Ref<ui::Image> musicImage;
    SpriteRef soundImageOn;
    SpriteRef soundImageOff;
    SpriteRef musicImageOn;
    SpriteRef musicImageOff;
    Ref<ui::Slider> slider;
    Ref<ui::Text> progressText;

    void Awake() override;
    void Start() override;

    void OpenWorldChoose();
    void OpenStartMenu();
    void OpenShop(bool open);
    void OpenSettings(bool open);
    void OpenDailyReward(bool Open);
    void TurnSound();
    void TurnMusic();
    void OpenStoreLink();
    void OpenGooglePlayLink();
    void OpenLeaderBordUI();
    void OpenAchievementsUI();
    void LoadForstLB();
    void LoadDsertLB();
    void LoadLavaLB();
    void Exit();
    void LoadScene(const std::string& name);
    void LoadSceneAfterStory(const std::string& name);

    static void Reflect(Reflector<MainMenuHomeScene>& r);

  private:
    void ShowSprite(Ref<ui::Image>& image, const SpriteRef& on, const SpriteRef& off, bool isOn);
};

}  // namespace df

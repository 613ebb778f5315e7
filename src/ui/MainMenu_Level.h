#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

namespace ui {
class Text;
}  // namespace ui

// One button of the level map: locked, open (the newest level) or passed, with the stars of
// the scrolls found in it. A level whose map is not in the game yet stays shut and says so.
class MainMenu_Level : public Component {
  public:
    static inline const std::string kLevelScene = "Playing";

    bool loadSceneManual = false;
    std::string loadSceneManualName = "story1";
    int levelNumber = 0;
    Ref<GameObject> imgLock;
    Ref<GameObject> imgOpen;
    Ref<GameObject> imgPass;
    Ref<GameObject> rotateFX;
    Ref<ui::Text> TextLevel;
    bool disableStarGroup = false;
    Ref<GameObject> StarGroup;
    Ref<GameObject> Star1;
    Ref<GameObject> Star2;
    Ref<GameObject> Star3;
    // Shown instead of the number when the level's map does not exist (optional).
    Ref<GameObject> comingSoon;

    void Start() override;

    void LoadScene();
    void LoadSceneAfterStory();

    // The level can be played: its map exists, or the button opens a scene of its own.
    bool HasLevel() const;

    static void Reflect(Reflector<MainMenu_Level>& r);

  private:
    bool Enter();
};

}  // namespace df

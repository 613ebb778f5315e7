#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/SceneData.h"

namespace df {

class Animator;
class GameObject;

namespace ui {
class Slider;
class Text;
}  // namespace ui

// A story scene: comic pages, each with a caption, shown one after the other, then the next
// scene loads. The player may skip it.
class StoryComic : public Component {
  public:
    static constexpr float kBackgroundMusicVolume = 0.8f;
    static constexpr float kFadeOut = 2;

    Ref<Animator> anim;
    // The caption the pages write into.
    Ref<ui::Text> textTyper;
    Ref<GameObject> textObj;
    std::string animNextScene = "next";
    float delay = 1;
    std::string nextSceneName = "MainMenu";
    Ref<GameObject> LoadingObj;
    AudioClipPtr backgroundMusic;
    std::vector<SceneData> sceneDatas;
    Ref<ui::Slider> slider;
    Ref<ui::Text> progressText;

    void Start() override;

    void Skip();
    void LoadScene();

    static void Reflect(Reflector<StoryComic>& r);

  private:
    Routine PlayCo();
};

}  // namespace df

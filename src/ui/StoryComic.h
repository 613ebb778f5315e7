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
// scene loads. The player may skip it. A page whose panel holds a caption box of its own is
// captioned there, so a comic page fills up panel by panel; the others share `textTyper`.
class StoryComic : public Component {
  public:
    static constexpr float kBackgroundMusicVolume = 0.8f;
    static constexpr float kFadeOut = 2;

    Ref<Animator> anim;
    // The caption the pages without a box of their own write into.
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

    // Where `page`'s caption goes: the caption box in its panel, else `textTyper`.
    ui::Text* CaptionOf(const SceneData& page) const;

    static void Reflect(Reflector<StoryComic>& r);

  private:
    Routine PlayCo();
    // The one place a caption is written, so typing it out letter by letter changes only this.
    void ShowCaption(const SceneData& page);
};

}  // namespace df

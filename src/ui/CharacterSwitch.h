#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui

// The paging strip of character cards: it turns a page at once, with no fade, and stays on
// its page when reopened.
class CharacterSwitch : public Component {
  public:
    Ref<ui::RectTransform> BlockLevel;
    int howManyBlocks = 3;
    float step = 720;
    std::vector<Ref<ui::Image>> Dots;
    float newPosX = 0;
    int currentPos = 0;
    AudioClipPtr music;
    Ref<ui::Button> btnNext;
    Ref<ui::Button> btnPre;
    bool allowPressButton = true;

    void OnEnable() override;
    void Start() override;

    void Next();
    void Pre();

    static void Reflect(Reflector<CharacterSwitch>& r);

  private:
    void Turn(int direction);
    void RefreshDots();
    float LastPagePos() const;
};

}  // namespace df

#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui

// The level map: one page of level buttons per world, paged sideways behind a short fade.
// It opens on the page of the newest unlocked level.
class MapControllerUI : public Component {
  public:
    static constexpr float kPageFade = 0.1f;
    static constexpr int kUnlockAllStep = 1000;

    Ref<ui::RectTransform> BlockLevel;
    int howManyBlocks = 3;
    float step = 720;
    int levelPerBlock = 10;
    std::vector<Ref<ui::Image>> Dots;
    float newPosX = 0;
    int currentPos = 0;
    AudioClipPtr music;
    Ref<ui::Button> btnNext;
    Ref<ui::Button> btnPre;
    bool allowPressButton = true;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void Next();
    void Pre();
    void UnlockAllLevels();

    // The page (from 1) that holds the newest unlocked level.
    static int PageOfLevel(int levelHighest, int levelPerBlock, int howManyBlocks);

    static void Reflect(Reflector<MapControllerUI>& r);

  private:
    Routine MoveCo(int direction);
    void ShowPage(int page);
    void MovePanel();
    void RefreshDots();
    float LastPagePos() const;
};

}  // namespace df

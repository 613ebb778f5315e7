#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class GameObject;

namespace ui {
class Text;
}

// The panel of a won level: the score, the coin bonus, the scrolls found one by one (or the
// boss beaten) and the way on.
class Menu_Gamefinish : public Component {
  public:
    static constexpr int kBonusCoins = 100;
    static constexpr float kFirstPause = 0.5f;
    static constexpr float kBossPause = 2;
    static constexpr float kScrollPause = 1;
    static constexpr const char* kNoScoreLine = "Assist on: no score sent";

    Ref<GameObject> Buttons;
    Ref<GameObject> ScrollHolder;
    Ref<GameObject> BossHolder;
    Ref<GameObject> scroll1;
    Ref<GameObject> scroll2;
    Ref<GameObject> scroll3;
    AudioClipPtr soundScroll1;
    AudioClipPtr soundScroll2;
    AudioClipPtr soundScroll3;
    Ref<GameObject> _2xButton;
    Ref<ui::Text> RewardText;
    Ref<ui::Text> ScoreText;
    // "Assist on: no score sent" when an assist was on.
    Ref<ui::Text> AssistText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void _2xButtonClick();

    static void Reflect(Reflector<Menu_Gamefinish>& r);

  private:
    Routine TallyCo();
    void OnDoubleBonusResult(bool isSuccess, int rewarded);

    int resultId_ = 0;
};

}  // namespace df

#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/rewards/RewardTimer.h"

namespace df {

class GameObject;

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

// The stage reward on the home screen: on the daily clock, it opens one of seven special
// stages instead of paying coins, and the last one may be played again while it waits.
class StageRewardManager : public Component {
  public:
    static inline Ref<StageRewardManager> instance;

    Ref<ui::Button> Day1Panel;
    Ref<ui::Button> Day2Panel;
    Ref<ui::Button> Day3Panel;
    Ref<ui::Button> Day4Panel;
    Ref<ui::Button> Day5Panel;
    Ref<ui::Button> Day6Panel;
    Ref<ui::Button> Day7Panel;
    std::vector<std::string> rewardStage;
    Ref<ui::Button> myselfButton;
    Ref<GameObject> RewardPanelUI;
    Ref<ui::Text> TestText;
    Ref<ui::Image> AvailableSignal;
    Ref<GameObject> ReenteringButton;
    AudioClipPtr claimSound;
    bool StageRewardAvailable = false;
    int ClaimDay = 0;

    StageRewardManager();

    void Awake() override;
    void Start() override;
    void Update() override;

    void ClaimBtnClick(int Day);
    void RecievedReEnterStageReward();
    void CloseRewardUI();

    const RewardTimer& timer() const { return timer_; }

    static void Reflect(Reflector<StageRewardManager>& r);

  private:
    // The scene of table index `index`, "" (reported) when the table has none.
    std::string StageAt(int index) const;
    void LoadStage(const std::string& scene);

    RewardTimer timer_;
};

}  // namespace df

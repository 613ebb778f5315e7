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

// The daily coin reward on the home screen: a seven-day table, one claim a day, a video that
// pays the day's coins once more, and a one-time bonus for sharing the game.
class CoinRewardManager : public Component {
  public:
    static inline Ref<CoinRewardManager> instance;
    static constexpr int kShareBonus = 1000;
    static inline const std::string kFirstTimeShareKey = "FIRSTTIMESHARE";
    static inline const std::string kShareEndpointSetting = "links.shareEndpoint";
    static inline const std::string kStorePageSetting = "links.storePage";
    static inline const std::string kProbeSetting = "links.connectivityProbe";

    Ref<ui::Button> Day1Panel;
    Ref<ui::Button> Day2Panel;
    Ref<ui::Button> Day3Panel;
    Ref<ui::Button> Day4Panel;
    Ref<ui::Button> Day5Panel;
    Ref<ui::Button> Day6Panel;
    Ref<ui::Button> Day7Panel;
    std::vector<int> rewardVal;
    Ref<ui::Button> myselfButton;
    Ref<ui::Button> _2XCoinButton;
    Ref<GameObject> RewardPanelUI;
    Ref<ui::Text> TestText;
    Ref<ui::Image> AvailableSignal;
    AudioClipPtr claimSound;
    bool RewardAvailable = false;

    CoinRewardManager();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ClaimBtnClick(int Day);
    void _2xRewardCoinClick();
    void ShareOnFaebook();
    void CloseRewardUI();

    // The share endpoint with "u" set to the escaped store page, both from the settings.
    static std::string ShareAddress();
    const RewardTimer& timer() const { return timer_; }

    static void Reflect(Reflector<CoinRewardManager>& r);

  private:
    int RewardAt(int index) const;
    void ShareStep(bool connected);
    void OnDoubleResult(bool isSuccess);

    RewardTimer timer_;
    int resultId_ = 0;
};

}  // namespace df

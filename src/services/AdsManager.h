#pragma once

#include <functional>

#include "common/GameState.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

// The one place menus and reward screens ask for advertisements: interstitials between play
// and rewarded videos on demand, over the ad wrapper AdmobAds. One lives for the whole run.
//
// Rewarded results: subscribe a handler to AdResult just before ShowRewardedAds() and remove
// it inside the handler (and in OnDestroy, in case the result never comes):
//     resultId_ = AdsManager::AdResult.Subscribe([this](bool isSuccess, int rewarded) {
//         AdsManager::AdResult.Unsubscribe(resultId_); ... });
// A video that is closed early, fails or never loads delivers nothing.
class AdsManager : public Component {
  public:
    // (isSuccess, rewarded)
    using RewardedAdResult = std::function<void(bool isSuccess, int rewarded)>;

    static inline Ref<AdsManager> Instance;
    static inline Event<bool, int> AdResult;

    static constexpr float kDeadAdDelay = 0.8f;

    int getRewarded = 5;
    float timePerWatch = 90;
    float lastTimeWatch = -999;
    int counter_gameOver = 0;
    int showAdVictoryCounter = 0;
    int counter_victory = 0;
    bool _isRewardedAdReady = false;

    void Awake() override;
    void OnDestroy() override;

    // An interstitial for this moment: Dead after a death, Finish after a finished level.
    void ShowNormalAd(GameState state);
    bool isRewardedAdReady();
    void ShowRewardedAds();
    // Seconds left of the gap between two rewarded videos; 0 or less: one may be offered.
    float TimeWaitingNextWatch() const;
    void ResetCounter() { counter_gameOver = 0; }
    // A full-screen ad covers the game right now (the save-me countdown holds meanwhile).
    bool isAdShowing() const;

    static void Reflect(Reflector<AdsManager>& r);

  private:
    Routine ShowNormalAdCo(GameState state, float delay);
    void OnWrapperResult(bool isWatched);

    int mediationId_ = 0;
};

}  // namespace df

#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/services/AdReward.h"
#include "platform/services/PlaceholderAd.h"

namespace df {

// A video the player chooses to watch. Watched to the end it reports the reward (before or
// after the close, as the network is set); skipped, it only closes.
class RewardedAd : public PlaceholderAd {
  public:
    explicit RewardedAd(std::string adUnitId)
        : PlaceholderAd(AdFormat::Rewarded, std::move(adUnitId)) {}

    Event<std::string> OnAdFailedToShow;
    Event<AdReward> OnUserEarnedReward;

  protected:
    void NotifyFailedToShow(const std::string& message) override;
    void NotifyEarnedReward(const AdReward& reward) override;
};

}  // namespace df

/*
 * Passes the ad's two notification hooks on to listeners through its public events.
 */
#include "platform/services/RewardedAd.h"

namespace df {

void RewardedAd::NotifyFailedToShow(const std::string& message) {
    OnAdFailedToShow.Raise(message);
}

void RewardedAd::NotifyEarnedReward(const AdReward& reward) {
    OnUserEarnedReward.Raise(reward);
}

}  // namespace df

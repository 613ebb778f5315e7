/*
 * Keeps one interstitial and one rewarded ad loaded ahead of need. Awake claims Instance and
 * settles the ad unit ids, Start asks for the first two ads, and the close handler of each ad
 * requests its successor. Showing is a separate step that does nothing unless the ad is loaded. An
 * earned reward leaves through the static AdResult event, so listeners need no pointer to the
 * wrapper.
 */
#include "services/AdmobAds.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"

namespace df {

void AdmobAds::Reflect(Reflector<AdmobAds>& r) {
    r.Field("interstitialID", &AdmobAds::interstitialID);
    r.Field("RewardAdID", &AdmobAds::RewardAdID);
}

void AdmobAds::Awake() {
    // A duplicate services object is on its way out: leave the live wrapper in charge.
    if (gameObject()->isDestroying()) {
        return;
    }
    Instance = this;
    if (interstitialID.empty()) {
        interstitialID = Settings::GetString(kInterstitialSetting);
    }
    if (RewardAdID.empty()) {
        RewardAdID = Settings::GetString(kRewardedSetting);
    }
}

void AdmobAds::Start() {
    // A duplicate left Instance alone in Awake, so it stops here and loads no ads of its own.
    if (Instance.get() != this) {
        return;
    }
    if (AdNetwork* network = AdNetwork::Get()) {
        // The completion callback is empty: the first ads are requested right after this call, not
        // from the callback.
        network->Initialize([] {});
    }
    RequestInterstitial();
    RequestRewardAd();
}

void AdmobAds::OnDestroy() {
    // The ad objects' handlers point here; they go with the wrapper.
    interstitial.reset();
    rewardedAd.reset();
}

void AdmobAds::RequestInterstitial() {
    // The ad on screen stays ours until it closes, and its close asks for the next one:
    // replacing it now would leave its screen up with nobody to close it.
    if (interstitial && interstitial->stage() == PlaceholderAd::Stage::Showing) {
        Log::Info(
            "RequestInterstitial: an interstitial is on screen; the next loads when it closes");
        return;
    }
    interstitial = std::make_shared<InterstitialAd>(interstitialID);
    interstitial->OnAdLoaded.Subscribe([] { Log::Info("HandleAdLoaded event received"); });
    // A failed load is only logged; the next attempt comes with the next call of
    // RequestInterstitial.
    interstitial->OnAdFailedToLoad.Subscribe([](const std::string& message) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    });
    interstitial->OnAdOpening.Subscribe([] { Log::Info("HandleAdOpened event received"); });
    interstitial->OnAdClosed.Subscribe([this] {
        Log::Info("HandleAdClosed event received");
        // Relies on the stage having left Showing when this event is raised; otherwise the check
        // at the top would turn the request away.
        RequestInterstitial();
    });
    // Loading starts after the handlers are attached, so no event of this ad can be missed.
    interstitial->LoadAd({});
}

void AdmobAds::RequestRewardAd() {
    rewardedAd = std::make_shared<RewardedAd>(RewardAdID);
    rewardedAd->OnAdLoaded.Subscribe([] { Log::Info("HandleRewardedAdLoaded event received"); });
    rewardedAd->OnAdOpening.Subscribe([] { Log::Info("HandleRewardedAdOpening event received"); });
    rewardedAd->OnAdFailedToShow.Subscribe([](const std::string& message) {
        Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    });
    rewardedAd->OnUserEarnedReward.Subscribe([](const AdReward& reward) {
        // std::to_string writes six decimals: 5 reads 5.000000 here and is shortened to 5 below,
        // while 2.5 stays 2.500000.
        std::string amount = std::to_string(reward.amount);
        // Whole amounts read as such.
        if (reward.amount == static_cast<double>(static_cast<long long>(reward.amount))) {
            amount = std::to_string(static_cast<long long>(reward.amount));
        }
        Log::Info("HandleRewardedAdRewarded event received for " + amount + " " + reward.type);
        // Raised on an earned reward alone; closing the video early raises nothing, so listeners
        // must cope with silence.
        AdResult.Raise(true);
    });
    rewardedAd->OnAdClosed.Subscribe([this] {
        Log::Info("HandleRewardedAdClosed event received");
        // The next video is requested whether or not this one earned a reward.
        RequestRewardAd();
    });
    rewardedAd->LoadAd({});
}

bool AdmobAds::isInterstitialAdReady() const {
    return interstitial && interstitial->IsLoaded();
}

// An ad that is not ready is skipped silently and no load is started; a caller who wants one must
// request it.
void AdmobAds::ShowInterstitial() {
    if (isInterstitialAdReady()) {
        interstitial->Show();
    }
}

bool AdmobAds::isRewardedVideoAdReady() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void AdmobAds::ShowRewardAd() {
    if (isRewardedVideoAdReady()) {
        rewardedAd->Show();
    }
}

DF_REGISTER_COMPONENT(AdmobAds);

}  // namespace df

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace df {

class InterstitialAd;
class RewardedAd;

// The wrapper around the advertising network: one interstitial and one rewarded ad object at
// a time, each made fresh for every load. The ad unit ids are fields of the placed instance;
// left empty there, they come from the settings.
class AdmobAds : public Component {
  public:
    // (isWatched)
    using RewardedAdResult = std::function<void(bool isWatched)>;

    static inline Ref<AdmobAds> Instance;
    static inline Event<bool> AdResult;

    static inline const std::string kInterstitialSetting = "ads.interstitialUnitId";
    static inline const std::string kRewardedSetting = "ads.rewardedUnitId";

    std::string interstitialID;
    std::string RewardAdID;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedAd;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestInterstitial();
    void RequestRewardAd();
    bool isInterstitialAdReady() const;
    void ShowInterstitial();
    bool isRewardedVideoAdReady() const;
    void ShowRewardAd();

    static void Reflect(Reflector<AdmobAds>& r);
};

}  // namespace df

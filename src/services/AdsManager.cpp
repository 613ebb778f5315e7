/*
 * Decides when advertisements appear and leaves loading and showing to AdmobAds. Interstitials run
 * through a routine that waits, filters by game state and then shows the ad or requests one. For a
 * rewarded video it subscribes to the wrapper's result, shows the video and passes the result on
 * through its own AdResult with the reward amount. mediationId_ holds that subscription, with 0
 * meaning none.
 */
#include "services/AdsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "services/AdmobAds.h"

namespace df {

void AdsManager::Reflect(Reflector<AdsManager>& r) {
    r.Field("getRewarded", &AdsManager::getRewarded);
    r.Field("timePerWatch", &AdsManager::timePerWatch);
    r.Field("lastTimeWatch", &AdsManager::lastTimeWatch);
    r.Field("counter_gameOver", &AdsManager::counter_gameOver);
    r.Field("showAdVictoryCounter", &AdsManager::showAdVictoryCounter);
    r.Field("counter_victory", &AdsManager::counter_victory);
    r.Operation("ShowRewardedAds", &AdsManager::ShowRewardedAds);
    r.Operation("ResetCounter", &AdsManager::ResetCounter);
}

void AdsManager::Awake() {
    // The first manager stays; a later one removes its whole game object.
    if (Instance && Instance.get() != this) {
        Engine::Current().Destroy(gameObject());
        return;
    }
    Instance = this;
    Engine::Current().DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    // The wrapper's event is static and outlives this object, while the handler captures this, so
    // it has to be removed here.
    if (mediationId_ != 0) {
        AdmobAds::AdResult.Unsubscribe(mediationId_);
        mediationId_ = 0;
    }
}

void AdsManager::ShowNormalAd(GameState state) {
    Log::Info("SHOW NORMAL AD " + EnumNames<GameState>::Get()[static_cast<size_t>(state)]);
    StartRoutine(ShowNormalAdCo(state, state == GameState::Dead ? kDeadAdDelay : 0.0f));
}

// On the unscaled clock, so a paused game does not hold the ad back.
Routine AdsManager::ShowNormalAdCo(GameState state, float delay) {
    co_await WaitForSecondsRealtime(delay);
    if (state == GameState::Finish) {
        counter_victory += 1;
        // With showAdVictoryCounter at 3, the first two finished levels stop here and the third
        // goes on; at the default 0 the first already passes.
        if (counter_victory < showAdVictoryCounter) {
            co_return;
        }
    } else if (state != GameState::Dead) {
        co_return;
    }
    // Looked up after the wait, since the wrapper may have changed in the meantime.
    AdmobAds* ads = AdmobAds::Instance.get();
    if (!ads) {
        co_return;
    }
    if (ads->isInterstitialAdReady()) {
        ads->ShowInterstitial();
    } else {
        // This occasion passes without an ad; the request serves a later one.
        ads->RequestInterstitial();
    }
}

bool AdsManager::isRewardedAdReady() {
    // A positive answer is remembered until ShowRewardedAds clears it.
    if (_isRewardedAdReady) {
        return true;
    }
    if (AdmobAds::Instance && AdmobAds::Instance->isRewardedVideoAdReady()) {
        _isRewardedAdReady = true;
        return true;
    }
    return false;
}

void AdsManager::ShowRewardedAds() {
    _isRewardedAdReady = false;
    lastTimeWatch = Time::realtimeSinceStartup();
    AdmobAds* ads = AdmobAds::Instance.get();
    // Asks the wrapper afresh instead of trusting the remembered answer.
    if (!ads || !ads->isRewardedVideoAdReady()) {
        return;
    }
    Log::Info("try show fb video");
    // A video closed early leaves the handler in place; one show, one result.
    if (mediationId_ != 0) {
        AdmobAds::AdResult.Unsubscribe(mediationId_);
    }
    // Subscribed before the video is shown, so that its result finds a listener.
    mediationId_ =
        AdmobAds::AdResult.Subscribe([this](bool isWatched) { OnWrapperResult(isWatched); });
    ads->ShowRewardAd();
}

void AdsManager::OnWrapperResult(bool /*isWatched*/) {
    // The subscription is cleared before the result is passed on: a handler that starts another
    // video stores a new id, which clearing afterwards would wipe out.
    AdmobAds::AdResult.Unsubscribe(mediationId_);
    mediationId_ = 0;
    if (!AdResult.empty()) {
        AdResult.Raise(true, getRewarded);
    }
}

float AdsManager::TimeWaitingNextWatch() const {
    // Watched at 40 s and asked at 100 s, the default gap of 90 leaves 30. The initial -999 makes
    // the result negative from launch, so the first video need not wait.
    return timePerWatch - (Time::realtimeSinceStartup() - lastTimeWatch);
}

bool AdsManager::isAdShowing() const {
    const AdNetwork* network = AdNetwork::Get();
    return network && network->IsShowing();
}

DF_REGISTER_COMPONENT(AdsManager);

}  // namespace df

#include "ui/WatchAdToFinishLevel.h"

#include "services/AdsManager.h"
#include "ui/MenuManager.h"

namespace df {

void WatchAdToFinishLevel::Reflect(Reflector<WatchAdToFinishLevel>& r) {
    r.Operation("WatchAd", &WatchAdToFinishLevel::WatchAd);
}

void WatchAdToFinishLevel::WatchAd() {
    if (!AdsManager::Instance) {
        return;
    }
    if (resultId_ == 0) {
        resultId_ = AdsManager::AdResult.Subscribe(
            [this](bool isSuccess, int rewarded) { OnResult(isSuccess, rewarded); });
    }
    AdsManager::Instance->ShowRewardedAds();
}

void WatchAdToFinishLevel::OnResult(bool isSuccess, int /*rewarded*/) {
    AdsManager::AdResult.Unsubscribe(resultId_);
    resultId_ = 0;
    if (isSuccess && MenuManager::Instance) {
        MenuManager::Instance->NextLevel();
    }
}

// The result is a static event: a button that leaves with its scene must not hear it.
void WatchAdToFinishLevel::OnDestroy() {
    if (resultId_ != 0) {
        AdsManager::AdResult.Unsubscribe(resultId_);
        resultId_ = 0;
    }
}

DF_REGISTER_COMPONENT(WatchAdToFinishLevel);

}  // namespace df

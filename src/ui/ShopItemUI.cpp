/*
 * Runs one shop item, either lives bought with coins or coins earned by watching a video, with
 * itemType choosing the branch. Update rewrites the labels each frame from the saved values and
 * the ad state. Buy settles a purchase of lives at once, while a video pays later, when the static
 * ad result reaches OnVideoResult. resultId_ holds that subscription between the two.
 */
#include "ui/ShopItemUI.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "sound/SoundManager.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
constexpr int kSecondsPerMinute = 60;

// False without an AdsManager, which is what lets Buy use Instance after this check.
bool VideoReady() {
    return AdsManager::Instance && AdsManager::Instance->isRewardedAdReady();
}

// The wait label counts down this gap; no video is offered until it is over.
bool WaitingForNextVideo() {
    return AdsManager::Instance && AdsManager::Instance->TimeWaitingNextWatch() > 0;
}
}  // namespace

void ShopItemUI::Reflect(Reflector<ShopItemUI>& r) {
    r.Field("itemType", &ShopItemUI::itemType);
    r.Field("rewarded", &ShopItemUI::rewarded);
    r.Field("price", &ShopItemUI::price);
    r.Field("watchVideocontainer", &ShopItemUI::watchVideocontainer);
    r.Field("soundRewarded", &ShopItemUI::soundRewarded);
    r.Field("priceTxt", &ShopItemUI::priceTxt);
    r.Field("rewardedTxt", &ShopItemUI::rewardedTxt);
    r.Field("rewardTimeCountDownTxt", &ShopItemUI::rewardTimeCountDownTxt);
    r.Operation("Buy", &ShopItemUI::Buy);
}

// Fractions are cut, not rounded: 59.9 gives "0:59", and a wait of 0.4 still reads "0:00".
std::string ShopItemUI::WaitLabel(float seconds) {
    const int whole = static_cast<int>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", whole / kSecondsPerMinute, whole % kSecondsPerMinute);
    return buf;
}

void ShopItemUI::Update() {
    UpdateLabels();
}

void ShopItemUI::UpdateLabels() {
    switch (itemType) {
        case ITEM_TYPE::buyLive:
            if (priceTxt) {
                priceTxt->SetText(std::to_string(static_cast<int>(price)));
            }
            if (rewardedTxt) {
                rewardedTxt->SetText(std::to_string(GlobalValue::SaveLives()));
            }
            break;
        case ITEM_TYPE::watchVideo: {
            if (priceTxt) {
                priceTxt->SetText("FREE");
            }
            if (rewardedTxt) {
                rewardedTxt->SetText("+" + std::to_string(VideoPays()));
            }
            if (!watchVideocontainer) {
                break;
            }
            watchVideocontainer->SetActive(VideoReady());
            const float wait =
                AdsManager::Instance ? AdsManager::Instance->TimeWaitingNextWatch() : 0;
            // The wait overrides readiness: a loaded ad stays hidden until the gap is over.
            if (wait > 0) {
                watchVideocontainer->SetActive(false);
                if (rewardTimeCountDownTxt) {
                    rewardTimeCountDownTxt->SetText(WaitLabel(wait));
                }
            } else if (rewardTimeCountDownTxt) {
                // Reached only with no wait left, so "No Ads" means that none is ready, not that
                // the player must wait.
                rewardTimeCountDownTxt->SetText(VideoReady() ? "" : "No Ads");
            }
            break;
        }
        case ITEM_TYPE::none:
            break;
    }
}

void ShopItemUI::Buy() {
    switch (itemType) {
        case ITEM_TYPE::watchVideo:
            // Checks the wait again, since VideoReady alone does not cover it.
            if (VideoReady() && !WaitingForNextVideo()) {
                // Drops the subscription of an earlier click first, so one result cannot be paid
                // twice.
                AdsManager::AdResult.Unsubscribe(resultId_);
                resultId_ = AdsManager::AdResult.Subscribe(
                    [this](bool isSuccess, int amount) { OnVideoResult(isSuccess, amount); });
                AdsManager::Instance->ShowRewardedAds();
            }
            break;
        case ITEM_TYPE::buyLive: {
            const int coins = GlobalValue::SavedCoins();
            // A price equal to the balance is enough: 100 coins buy a 100-coin item and leave 0.
            // The cap is tested before the lives are added, so 99 lives may still buy and 100 may
            // not.
            if (price <= static_cast<float>(coins) && GlobalValue::SaveLives() < kMaxLives) {
                GlobalValue::SetSavedCoins(coins - static_cast<int>(price));
                GlobalValue::AddSaveLives(rewarded);
                SoundManager::PlaySfx(soundRewarded);
            } else if (SoundManager::Instance) {
                // Also played when the coins suffice but the lives are at the cap.
                SoundManager::PlaySfx(SoundManager::Instance->soundNotEnoughCoin);
            }
            break;
        }
        case ITEM_TYPE::none:
            break;
    }
}

// Releases the subscription before checking success, so a failed video leaves nothing listening.
void ShopItemUI::OnVideoResult(bool isSuccess, int amount) {
    AdsManager::AdResult.Unsubscribe(resultId_);
    resultId_ = 0;
    if (!isSuccess) {
        return;
    }
    // Pays the amount carried by the result, not this item's rewarded field.
    GlobalValue::AddSavedCoins(amount);
    SoundManager::PlaySfx(soundRewarded);
    // Refreshes the labels at once instead of waiting for the next Update.
    UpdateLabels();
}

// The item's own rewarded value is only the fallback when there is no AdsManager.
int ShopItemUI::VideoPays() const {
    return AdsManager::Instance ? AdsManager::Instance->getRewarded : rewarded;
}

// The static event outlives this component and its handler holds a raw this, so it must be removed
// here.
void ShopItemUI::OnDestroy() {
    AdsManager::AdResult.Unsubscribe(resultId_);
}

DF_REGISTER_COMPONENT(ShopItemUI);

}  // namespace df

/*
 * Pays the daily coin reward, offers to double it for a watched video and gives a one-time bonus
 * for sharing. Start asks the timer whether a reward waits and wires the claim button; Update
 * redraws the panel each frame from the timer and RewardAvailable. A claim pays, records the day
 * and shows the doubling button, whose visibility then marks the offer as still open. The ad
 * result comes through a static event, so resultId_ tracks the subscription, with 0 for none.
 */
#include "ui/rewards/CoinRewardManager.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/WebRequest.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "sound/SoundManager.h"
#include "ui/rewards/RewardPanel.h"
#include "values/GlobalValue.h"

namespace df {

void CoinRewardManager::Reflect(Reflector<CoinRewardManager>& r) {
    r.Field("Day1Panel", &CoinRewardManager::Day1Panel);
    r.Field("Day2Panel", &CoinRewardManager::Day2Panel);
    r.Field("Day3Panel", &CoinRewardManager::Day3Panel);
    r.Field("Day4Panel", &CoinRewardManager::Day4Panel);
    r.Field("Day5Panel", &CoinRewardManager::Day5Panel);
    r.Field("Day6Panel", &CoinRewardManager::Day6Panel);
    r.Field("Day7Panel", &CoinRewardManager::Day7Panel);
    r.Field("rewardVal", &CoinRewardManager::rewardVal);
    r.Field("myselfButton", &CoinRewardManager::myselfButton);
    r.Field("_2XCoinButton", &CoinRewardManager::_2XCoinButton);
    r.Field("RewardPanelUI", &CoinRewardManager::RewardPanelUI);
    r.Field("TestText", &CoinRewardManager::TestText);
    r.Field("AvailableSignal", &CoinRewardManager::AvailableSignal);
    r.Field("claimSound", &CoinRewardManager::claimSound);
    r.Operation("ClaimBtnClick", &CoinRewardManager::ClaimBtnClick);
    r.Operation("_2xRewardCoinClick", &CoinRewardManager::_2xRewardCoinClick);
    r.Operation("ShareOnFaebook", &CoinRewardManager::ShareOnFaebook);
    r.Operation("CloseRewardUI", &CoinRewardManager::CloseRewardUI);
}

CoinRewardManager::CoinRewardManager()
    : timer_({"RewardAvailable", "LastRewardTime", "NextRewardDay", "LastRewardDay", "Reward"}) {}

void CoinRewardManager::Awake() {
    instance = this;
}

void CoinRewardManager::Start() {
    RewardAvailable = RewardPanel::OpenIfWaiting(timer_, RewardPanelUI);
    // Comes after OpenIfWaiting because the wiring is given the flag that call returns.
    RewardPanel::WireClaim(myselfButton, timer_, RewardAvailable,
                           [this](int day) { ClaimBtnClick(day); });
}

void CoinRewardManager::Update() {
    const std::vector<Ref<ui::Button>> days{Day1Panel, Day2Panel, Day3Panel, Day4Panel,
                                            Day5Panel, Day6Panel, Day7Panel};
    if (RewardAvailable) {
        // While a claim is waiting the doubling button stays hidden, so a video can only double a
        // reward already claimed.
        RewardPanel::Show(_2XCoinButton, false);
    }
    RewardPanel::Refresh(timer_, RewardAvailable, days, myselfButton, TestText, AvailableSignal);
}

void CoinRewardManager::ClaimBtnClick(int Day) {
    // The button is off while the day is claimed; a stray call must not pay twice either.
    if (!RewardAvailable) {
        return;
    }
    timer_.StoreClaim(Day);
    // Cleared before any coins move, so a repeated call stops at the check above.
    RewardAvailable = false;
    // The amount follows the timer's own index rather than Day, and is read before StoreNext runs.
    // The doubling later uses LastIndex instead.
    const int amount = RewardAt(timer_.NextIndex());
    GlobalValue::AddSavedCoins(amount);
    SoundManager::PlaySfx(claimSound);
    Log::Info("Claim Daily Reward: " + std::to_string(amount));
    timer_.StoreNext(Day);
    if (myselfButton) {
        myselfButton->SetInteractable(timer_.StoredAvailable());
    }
    RewardPanel::Show(_2XCoinButton, true);
}

void CoinRewardManager::_2xRewardCoinClick() {
    if (!AdsManager::Instance || !AdsManager::Instance->isRewardedAdReady()) {
        Log::Warning("Reward Ads Not Available or not Ready");
        return;
    }
    // Repeated clicks before a result arrives share one subscription.
    if (resultId_ == 0) {
        resultId_ = AdsManager::AdResult.Subscribe(
            [this](bool isSuccess, int /*rewarded*/) { OnDoubleResult(isSuccess); });
    }
    AdsManager::Instance->ShowRewardedAds();
}

void CoinRewardManager::OnDoubleResult(bool isSuccess) {
    // Unsubscribing comes first, on failure too, because other buttons show videos through the
    // same event and their results must not count here. After a failed video the offer stays up
    // and can be tried again.
    AdsManager::AdResult.Unsubscribe(resultId_);
    resultId_ = 0;
    // Only once per claim: the button goes with the first watched video.
    const bool offered = _2XCoinButton && _2XCoinButton->gameObject()->activeSelf();
    if (!isSuccess || !offered) {
        return;
    }
    RewardPanel::Show(_2XCoinButton, false);
    const int amount = RewardAt(timer_.LastIndex());
    // The claim already paid this amount once, so adding it again makes the double: 500 at the
    // claim and 500 here, logged as 1000.
    GlobalValue::AddSavedCoins(amount);
    SoundManager::PlaySfx(claimSound);
    Log::Info("2X Daily Reward: " + std::to_string(GlobalValue::SaturatingAdd(amount, amount)));
}

std::string CoinRewardManager::ShareAddress() {
    const std::string endpoint = Settings::GetString(kShareEndpointSetting);
    // An endpoint that already has a query is extended: "share?a=1" gets "&u=", plain "share" gets
    // "?u=". Escaping keeps any "&" or "?" in the store page inside that one parameter.
    const char joint = endpoint.find('?') == std::string::npos ? '?' : '&';
    return endpoint + joint + "u=" + Application::EscapeURL(Settings::GetString(kStorePageSetting));
}

void CoinRewardManager::ShareOnFaebook() {
    WebRequest::Get(Settings::GetString(kProbeSetting), [this](bool ok) { ShareStep(ok); });
}

// Offline or not, the address opens: the desktop's opener says so when it cannot.
void CoinRewardManager::ShareStep(bool /*connected*/) {
    PersistentStore& store = PersistentStore::Instance();
    // A missing key reads as 1, meaning not shared yet.
    if (store.GetInt(kFirstTimeShareKey, 1) == 1) {
        Log::Info("First Time Share");
        // The flag is cleared and flushed before the browser opens and the coins are added, so an
        // interrupted run cannot earn the bonus again.
        store.SetInt(kFirstTimeShareKey, 0);
        store.Flush();
        Application::OpenURL(ShareAddress());
        GlobalValue::AddSavedCoins(kShareBonus);
        SoundManager::PlaySfx(claimSound);
    } else {
        Log::Info("NOT First Time Share");
        Application::OpenURL(ShareAddress());
    }
}

// Closing claims nothing: the timer and RewardAvailable are left as they were.
void CoinRewardManager::CloseRewardUI() {
    SoundManager::Click();
    GameObject::SetActive(RewardPanelUI, false);
}

int CoinRewardManager::RewardAt(int index) const {
    // Index 0 is day 1. With seven values, index 7 logs "no day 8" and yields 0; the claim is
    // still recorded, just without coins.
    if (index < 0 || index >= static_cast<int>(rewardVal.size())) {
        Log::Warning(gameObject()->name() + ": CoinRewardManager.rewardVal has no day " +
                     std::to_string(index + 1) + "; it pays nothing");
        return 0;
    }
    return rewardVal[static_cast<size_t>(index)];
}

// The result is a static event: a panel that leaves with its scene must not hear it.
void CoinRewardManager::OnDestroy() {
    if (resultId_ != 0) {
        AdsManager::AdResult.Unsubscribe(resultId_);
        resultId_ = 0;
    }
    // A newer manager may already hold instance, and it must not be cleared by the old one.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

DF_REGISTER_COMPONENT(CoinRewardManager);

}  // namespace df

/*
 * Decides, each time the panel is enabled, whether the player goes on at once or gets a timed
 * offer. A life in stock or a map without a life limit leads straight to Continue; otherwise the
 * game is stopped and Update counts down through Tick. Coins or a successful video end the offer
 * through Continue, while running out of time ends it in game over. counting_ is true only while
 * the offer is running, and both endings clear it first.
 */
#include "ui/Menu_AskSaveMe.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"
#include "ui/MenuManager.h"
#include "values/GameOptions.h"
#include "values/GlobalValue.h"
#include "values/LevelMapType.h"

namespace df {

void Menu_AskSaveMe::Reflect(Reflector<Menu_AskSaveMe>& r) {
    r.Field("timerTxt", &Menu_AskSaveMe::timerTxt);
    r.Field("timerImage", &Menu_AskSaveMe::timerImage);
    r.Field("timer", &Menu_AskSaveMe::timer);
    r.Field("timerCountDown", &Menu_AskSaveMe::timerCountDown);
    r.Field("btnSaveByCoin", &Menu_AskSaveMe::btnSaveByCoin);
    r.Field("btnWatchVideoAd", &Menu_AskSaveMe::btnWatchVideoAd);
    r.Field("timeStep", &Menu_AskSaveMe::timeStep);
    r.Operation("SaveByCoin", &Menu_AskSaveMe::SaveByCoin);
    r.Operation("WatchVideoAd", &Menu_AskSaveMe::WatchVideoAd);
}

void Menu_AskSaveMe::OnEnable() {
    counting_ = false;
    const LevelMapType* map = LevelMapType::Instance.get();
    const bool noLimit = map && map->playerNoLimitLife;
    if (GlobalValue::SaveLives() > 0 || noLimit) {
        // A life is spent only on a map that limits lives; with playerNoLimitLife set, the stock
        // is left as it is.
        if (map && !noLimit) {
            GlobalValue::SetSaveLives(GlobalValue::SaveLives() - 1);
        }
        Continue();
        return;
    }
    Time::SetTimeScale(0);
    const int cost = GameManager::Instance ? GameManager::Instance->continueCoinCost : 0;
    const bool byCoin = GlobalValue::SavedCoins() >= cost;
    const bool byVideo = AdsManager::Instance && AdsManager::Instance->isRewardedAdReady();
    if (btnSaveByCoin) {
        btnSaveByCoin->SetInteractable(byCoin);
    }
    if (btnWatchVideoAd) {
        btnWatchVideoAd->SetInteractable(byVideo);
    }
    // If neither coins nor a video can help, the count starts at 0 and the next Tick ends the game
    // without a wait.
    timerCountDown = byCoin || byVideo ? timer : 0;
    counting_ = true;
}

void Menu_AskSaveMe::OnDisable() {
    counting_ = false;
}

// Per rendered frame, so it runs on while the game is stopped. A full-screen ad covers the
// panel: on a phone the game would not run beneath it, so the offer waits for it to close.
void Menu_AskSaveMe::Update() {
    const bool covered = AdsManager::Instance && AdsManager::Instance->isAdShowing();
    if (counting_ && !covered) {
        Tick();
    }
}

void Menu_AskSaveMe::Tick() {
    if (timerCountDown > 0) {
        // A fixed step per frame, not elapsed time: 3 seconds at 0.02 take about 150 frames, which
        // is 2.5 seconds at 60 frames per second.
        timerCountDown -= timeStep;
        if (timerTxt) {
            // The cast cuts the fraction off, so 2.98 is shown as 2.
            timerTxt->SetText(std::to_string(static_cast<int>(timerCountDown)));
        }
        if (timerImage && timer > 0) {
            timerImage->SetFillAmount(Mathf::Clamp01(timerCountDown / timer));
        }
        return;
    }
    counting_ = false;
    if (GameManager::Instance) {
        GameManager::Instance->GameOver(true);
    }
    // OnEnable stopped the game, so the time scale has to be restored on this way out too.
    Time::SetTimeScale(1);
    if (MenuManager::Instance) {
        MenuManager::Instance->OpenSaveMe(false);
    }
    Engine::Current().Destroy(this);
}

void Menu_AskSaveMe::SaveByCoin() {
    SoundManager::Click();
    // The same cost that OnEnable compared with the balance before making the button pressable.
    const int cost = GameManager::Instance ? GameManager::Instance->continueCoinCost : 0;
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() - cost);
    if (MenuManager::Instance) {
        MenuManager::Instance->SaveMeAdsCount += 1;
    }
    Continue();
}

void Menu_AskSaveMe::WatchVideoAd() {
    SoundManager::Click();
    if (!AdsManager::Instance) {
        return;
    }
    // An id of 0 means not subscribed. Testing it keeps a second press before the result from
    // adding a second handler, which would count one video twice.
    if (resultId_ == 0) {
        resultId_ = AdsManager::AdResult.Subscribe(
            [this](bool isSuccess, int rewarded) { OnVideoResult(isSuccess, rewarded); });
    }
    AdsManager::Instance->ShowRewardedAds();
    AdsManager::Instance->ResetCounter();
}

void Menu_AskSaveMe::OnVideoResult(bool isSuccess, int /*rewarded*/) {
    AdsManager::AdResult.Unsubscribe(resultId_);
    resultId_ = 0;
    // After a failed video the panel stays open and the countdown goes on, so the player may try
    // again or pay with coins.
    if (!isSuccess) {
        return;
    }
    if (MenuManager::Instance) {
        MenuManager::Instance->SaveMeAdsCount += 1;
    }
    GlobalValue::AddSaveLives(1);
    Continue();
}

// The result is a static event: a panel that is gone must not hear it.
void Menu_AskSaveMe::OnDestroy() {
    if (resultId_ != 0) {
        AdsManager::AdResult.Unsubscribe(resultId_);
        resultId_ = 0;
    }
}

void Menu_AskSaveMe::Continue() {
    counting_ = false;
    // Lifts the stop set in OnEnable and returns to the speed chosen in the options.
    Time::SetTimeScale(GameOptions::TimeScale());
    if (GameManager::Instance) {
        GameManager::Instance->Continue();
    }
}

DF_REGISTER_COMPONENT(Menu_AskSaveMe);

}  // namespace df

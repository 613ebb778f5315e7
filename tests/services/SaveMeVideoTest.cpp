#include <gtest/gtest.h>

#include <memory>

#include "platform/services/AdNetwork.h"
#include "platform/services/PlaceholderAd.h"
#include "platform/ui/Button.h"
#include "services/AdmobAds.h"
#include "services/AdsManager.h"
#include "ui/MenuFixture.h"
#include "ui/Menu_AskSaveMe.h"
#include "ui/Menu_Gamefinish.h"

namespace df::test {
namespace {

// A level with the shipped menus, the services object and the local ad network; the hero has
// no lives and no coins, so only a video can save it.
class SaveMeVideoTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine.AddSystem(std::make_unique<AdNetwork>());
        network = AdNetwork::Get();
        GameObject* o = GameObject::Create("Services");
        o->AddComponent<AdsManager>();
        o->AddComponent<AdmobAds>();
        AddMap();
        StartPlay();  // long enough for both ads to load
        GlobalValue::SetSaveLives(0);
        GlobalValue::SetSavedCoins(0);
    }
    // Dies and waits for the save-me panel, closing the interstitial of the death.
    Menu_AskSaveMe* Die() {
        gm->GameOver(false);
        for (int i = 0; i < 200 && !Shown(menus->SaveMe); ++i) {
            engine.Step();
            if (network->IsShowing()) {
                EXPECT_EQ(network->showing()->format(), AdFormat::Interstitial);
                network->PressClose();
            }
        }
        engine.Step();
        return menus->SaveMe ? menus->SaveMe->GetComponent<Menu_AskSaveMe>() : nullptr;
    }

    AdNetwork* network = nullptr;
};

TEST_F(SaveMeVideoTest, AWatchedVideoAddsALifeAndContinues) {
    Menu_AskSaveMe* panel = Die();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(gm->State(), GameState::Waiting);
    EXPECT_FALSE(panel->btnSaveByCoin->IsInteractable());
    ASSERT_TRUE(panel->btnWatchVideoAd->IsInteractable());
    const float left = panel->timerCountDown;
    panel->WatchVideoAd();
    RunSeconds(3);  // the countdown would have ended by now; it waits under the video
    EXPECT_TRUE(network->IsShowing());
    EXPECT_FLOAT_EQ(panel->timerCountDown, left);
    RunSeconds(2.1f);
    EXPECT_EQ(GlobalValue::SaveLives(), 1);
    EXPECT_EQ(menus->SaveMeAdsCount, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    RunSeconds(GameManager::kContinueDelay + 0.1f);
    EXPECT_EQ(gm->State(), GameState::Playing);
}

TEST_F(SaveMeVideoTest, ASkippedVideoGivesNothingAndTheCountdownGoesOn) {
    Menu_AskSaveMe* panel = Die();
    ASSERT_NE(panel, nullptr);
    panel->WatchVideoAd();
    RunSeconds(1);
    network->PressClose();
    for (int i = 0; i < 400 && gm->State() != GameState::Dead; ++i) {
        engine.Step();
    }
    EXPECT_EQ(gm->State(), GameState::Dead);
    EXPECT_EQ(GlobalValue::SaveLives(), 0);
    EXPECT_EQ(menus->SaveMeAdsCount, 0);
    EXPECT_TRUE(AdsManager::AdResult.empty());  // the panel left and took its handler along
}

TEST_F(SaveMeVideoTest, WithNoVideoReadyADeathWithoutCoinsIsFinal) {
    network->SetBehaviour(AdFormat::Rewarded, AdBehaviour::NotReady);
    AdmobAds::Instance->RequestRewardAd();
    gm->GameOver(false);
    EXPECT_EQ(gm->State(), GameState::Dead);
}

TEST_F(SaveMeVideoTest, TheDoubleBonusPaysAHundredMoreAfterAWatchedVideo) {
    gm->GameFinish(0);
    RunSeconds(MenuManager::kFinishTime + MenuManager::kFinishAdPause + 0.05f);
    network->PressClose();  // the interstitial of the finished level
    RunSeconds(1.2f);
    Menu_Gamefinish* finish = menus->GameFinish->GetComponent<Menu_Gamefinish>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(GlobalValue::SavedCoins(), 100);
    finish->_2xButtonClick();
    RunSeconds(5.1f);
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);
    EXPECT_EQ(finish->RewardText->text, "200");
    EXPECT_FALSE(Shown(finish->_2xButton));
}

}  // namespace
}  // namespace df::test

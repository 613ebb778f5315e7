/*
 * Runs the ads manager and its wrapper frame by frame against a simulated ad network and judges
 * them by what the player and the rest of the game would notice. A request goes from AdsManager to
 * AdmobAds to AdNetwork, and a watched video comes back through the static AdsManager::AdResult
 * event. The fixture runs long enough for both ads to load, so each fixture test begins with an
 * interstitial and a video ready. Time passes only through engine.Run() and engine.Step(), so the
 * waits must cover every delay, showing time and reload.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "services/AdmobAds.h"
#include "services/AdsManager.h"

namespace df::test {
namespace {

// Engine::Run() counts frames, and a second of game time is 60 of them.
constexpr int kSecond = 60;

// The services object as the run places it, over the local network: ads load in one second,
// interstitials last three and videos five.
class AdsManagerTest : public ::testing::Test {
  protected:
    // The network has to exist before AdNetwork::Get() can hand it out, and both ad ids are set
    // before the first frame runs. The 62 frames are the one-second load plus two spare ones.
    AdsManagerTest() {
        engine.AddSystem(std::make_unique<AdNetwork>());
        network = AdNetwork::Get();
        GameObject* o = GameObject::Create("Services");
        ads = o->AddComponent<AdsManager>();
        admob = o->AddComponent<AdmobAds>();
        admob->interstitialID = "test-interstitial";
        admob->RewardAdID = "test-rewarded";
        engine.Run(kSecond + 2);
    }
    // AdResult is static and outlives the fixture, while the handler captures this. A subscription
    // left behind would call into a destroyed object. An id of 0 means there is nothing to remove.
    ~AdsManagerTest() override {
        if (resultId != 0) {
            AdsManager::AdResult.Unsubscribe(resultId);
        }
    }
    int Opened() const { return log.Count(Log::Level::Info, "HandleAdOpened"); }
    // Every result the subscriber hears, as "success:rewarded".
    void Subscribe() {
        // Only the latest id is kept, so a test that subscribes again must unsubscribe first or
        // the earlier handler can no longer be removed.
        resultId = AdsManager::AdResult.Subscribe([this](bool ok, int rewarded) {
            results.push_back(std::string(ok ? "success:" : "failure:") + std::to_string(rewarded));
        });
    }

    // Declared before the engine, so it is built first and destroyed last and is there for the
    // engine's whole life.
    LogCapture log;
    Engine engine;
    AdNetwork* network = nullptr;
    AdsManager* ads = nullptr;
    AdmobAds* admob = nullptr;
    int resultId = 0;
    std::vector<std::string> results;
};

// With the counter at 3, levels 1 and 2 only count, and level 3 shows the first ad. The count is
// not reset by showing, so level 4 shows one too and the counter ends at 4.
TEST_F(AdsManagerTest, FinishedLevelsShowInterstitialsOnceTheirCounterIsReached) {
    ads->showAdVictoryCounter = 3;
    std::vector<int> opened;
    for (int level = 1; level <= 4; ++level) {
        ads->ShowNormalAd(GameState::Finish);
        engine.Run(5 * kSecond);  // shown, closed at its end and loaded again
        opened.push_back(Opened());
    }
    EXPECT_EQ(opened, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(ads->counter_victory, 4);
}

TEST_F(AdsManagerTest, EveryDeathShowsAnInterstitialEightTenthsOfASecondLater) {
    for (int death = 1; death <= 2; ++death) {
        ads->ShowNormalAd(GameState::Dead);
        // 0.8 seconds are 48 frames: after 45 the ad must still be waiting, after 50 it must be
        // up.
        engine.Run(45);
        EXPECT_FALSE(network->IsShowing());
        engine.Run(5);
        EXPECT_TRUE(network->IsShowing());
        network->PressClose();
        engine.Run(2 * kSecond);
    }
    EXPECT_EQ(Opened(), 2);
    EXPECT_EQ(log.Count(Log::Level::Info, "SHOW NORMAL AD Dead"), 2);
}

// Two deaths a second and a half apart: the second asks while the first one's ad is up.
TEST_F(AdsManagerTest, ADeathWhileAnAdIsShowingLeavesThatAdClosable) {
    // The first ad opens near frame 48 and would last until about 228. The second request, made at
    // frame 60, comes due near 108, in the middle of it. Close must still reach the ad on screen
    // afterwards.
    ads->ShowNormalAd(GameState::Dead);
    engine.Run(kSecond);
    ASSERT_TRUE(network->IsShowing());
    ads->ShowNormalAd(GameState::Dead);
    engine.Run(kSecond);
    ASSERT_TRUE(network->IsShowing());
    network->PressClose();
    engine.Run(2);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(network->screen(), nullptr);
    // And with nobody pressing Close, the countdown ends it too.
    engine.Run(2 * kSecond);
    ads->ShowNormalAd(GameState::Dead);
    engine.Run(kSecond);
    ASSERT_TRUE(network->IsShowing());
    ads->ShowNormalAd(GameState::Dead);
    engine.Run(4 * kSecond);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(network->screen(), nullptr);
}

TEST_F(AdsManagerTest, AnInterstitialNotLoadedTurnsIntoANewLoad) {
    // The new behaviour is set before the request, which replaces the interstitial loaded by the
    // fixture with one that is not ready. The handle is noted after that request, so a different
    // one later can only come from the attempt to show it.
    network->SetBehaviour(AdFormat::Interstitial, AdBehaviour::NotReady);
    admob->RequestInterstitial();
    const auto before = admob->interstitial;
    ads->ShowNormalAd(GameState::Dead);
    engine.Run(kSecond);
    EXPECT_NE(admob->interstitial, before);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(Opened(), 0);
}

// Seven seconds hold the five of the video and the one of the next load. A handler called twice
// for one video would leave extra entries in results.
TEST_F(AdsManagerTest, TwoVideosInARowEachPayTheirSubscriberOnce) {
    for (int video = 1; video <= 2; ++video) {
        ASSERT_TRUE(ads->isRewardedAdReady());
        Subscribe();
        ads->ShowRewardedAds();
        engine.Run(7 * kSecond);  // watched to its end, then a new one loads
        AdsManager::AdResult.Unsubscribe(resultId);
        resultId = 0;
    }
    EXPECT_EQ(results, (std::vector<std::string>{"success:5", "success:5"}));
}

// One subscription spans both videos. The first is closed after one of its five seconds, and the
// single entry at the end shows that it left no late payment behind.
TEST_F(AdsManagerTest, AVideoClosedEarlyPaysNothingAndTheNextOnePaysOnce) {
    Subscribe();
    ads->ShowRewardedAds();
    engine.Run(kSecond);
    network->PressClose();
    engine.Run(2 * kSecond);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(AdsManager::AdResult.empty());  // the subscriber stays until it leaves
    ASSERT_TRUE(ads->isRewardedAdReady());
    ads->ShowRewardedAds();
    engine.Run(6 * kSecond);
    EXPECT_EQ(results, (std::vector<std::string>{"success:5"}));
}

// The three behaviours fail at different points: no video ready, a failed load, and a loaded video
// that cannot open. Only the last gets as far as the log line counted at the end. The results are
// never cleared between rounds, so one check covers all three.
TEST_F(AdsManagerTest, WithoutAVideoNothingShowsAndNothingIsPaid) {
    for (AdBehaviour b : {AdBehaviour::NotReady, AdBehaviour::Fail, AdBehaviour::FailToShow}) {
        network->SetBehaviour(AdFormat::Rewarded, b);
        admob->RequestRewardAd();
        engine.Run(2 * kSecond);
        Subscribe();
        ads->ShowRewardedAds();
        engine.Run(6 * kSecond);
        EXPECT_FALSE(network->IsShowing());
        AdsManager::AdResult.Unsubscribe(resultId);
        resultId = 0;
    }
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(log.Count(Log::Level::Info, "try show fb video"), 1);  // only the loaded one
}

// A yes is remembered by the manager and survives the request that replaces the loaded video.
// Asking for a video drops it, and the next answer is no.
TEST_F(AdsManagerTest, TheReadyAnswerIsKeptUntilAVideoIsAskedFor) {
    ASSERT_TRUE(ads->isRewardedAdReady());
    network->SetBehaviour(AdFormat::Rewarded, AdBehaviour::NotReady);
    admob->RequestRewardAd();  // the wrapper no longer has one loaded
    EXPECT_TRUE(ads->isRewardedAdReady());
    ads->ShowRewardedAds();
    EXPECT_FALSE(ads->isRewardedAdReady());
}

// Thirty seconds at time scale 0 still take the wait from 90 to 60, so it runs on unscaled time.
TEST_F(AdsManagerTest, TheGapBeforeTheNextVideoCountsDownAlsoWhilePaused) {
    ads->ShowRewardedAds();
    EXPECT_FLOAT_EQ(ads->TimeWaitingNextWatch(), 90);
    Time::SetTimeScale(0);
    engine.Run(30 * kSecond);
    Time::SetTimeScale(1);
    EXPECT_NEAR(ads->TimeWaitingNextWatch(), 60, 0.01);
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItsObjectAndTheFirstOutlivesScenes) {
    GameObject* second = GameObject::Create("Services 2");
    second->AddComponent<AdsManager>();
    second->AddComponent<AdmobAds>();
    engine.Step();
    EXPECT_EQ(AdsManager::Instance.get(), ads);
    EXPECT_EQ(AdmobAds::Instance.get(), admob);
    EXPECT_TRUE(ads->gameObject()->isPersistent());
    engine.DestroySceneObjects();
    engine.Step();
    EXPECT_EQ(AdsManager::Instance.get(), ads);
}

// Uses no fixture, because the fixture would add the network. The calls must then do nothing, even
// after ten seconds in which a load could have finished.
TEST(AdsWithoutNetworkTest, NothingIsEverReadyAndNothingWaits) {
    Engine engine;
    GameObject* o = GameObject::Create("Services");
    AdsManager* ads = o->AddComponent<AdsManager>();
    o->AddComponent<AdmobAds>();
    engine.Run(10 * kSecond);
    EXPECT_FALSE(ads->isRewardedAdReady());
    ads->ShowRewardedAds();
    ads->ShowNormalAd(GameState::Dead);
    engine.Run(kSecond);
    EXPECT_FALSE(ads->isAdShowing());
}

}  // namespace
}  // namespace df::test

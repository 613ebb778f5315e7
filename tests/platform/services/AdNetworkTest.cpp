/*
 * Runs the placeholder ad network inside a bare engine and checks the order in which an ad's
 * notifications arrive. The fixture adds the network to the engine, Rewarded() makes an ad whose
 * events are written as short texts into `heard`, and Load() requests it and steps the engine
 * until the answer is in. From there a test calls Show(), lets frames pass and compares `heard`
 * with the full expected list, so a notification that is missing, doubled or out of order fails.
 * Time passes in these tests by stepping the engine, never by waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdScreen.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"
#include "platform/ui/Button.h"

namespace df::test {
namespace {

// Frames in a second of engine time: Run() is given frames, so 3 * kSecond steps 180 of them.
constexpr int kSecond = 60;

// An engine with the local network: ads load in one second, show for three (interstitial)
// or five (rewarded), and every notification is written down in order.
class AdNetworkTest : public ::testing::Test {
  protected:
    // The network is owned by the engine; the pointer kept here is borrowed and is fetched after
    // AddSystem() has put the network in place.
    AdNetworkTest() {
        engine.AddSystem(std::make_unique<AdNetwork>());
        network = AdNetwork::Get();
    }

    // The handlers capture the fixture and write into `heard`, so an ad made here must not report
    // anything after the fixture is gone.
    std::shared_ptr<RewardedAd> Rewarded() {
        auto ad = std::make_shared<RewardedAd>("unit-r");
        ad->OnAdLoaded.Subscribe([this] { heard.push_back("loaded"); });
        ad->OnAdFailedToLoad.Subscribe([this](const std::string&) { heard.push_back("no fill"); });
        ad->OnAdOpening.Subscribe([this] { heard.push_back("opening"); });
        ad->OnAdFailedToShow.Subscribe(
            [this](const std::string&) { heard.push_back("failed to show"); });
        ad->OnUserEarnedReward.Subscribe([this](const AdReward& r) {
            // The amount is cut to a whole number so that the text reads "reward coins 1" without
            // decimals.
            heard.push_back("reward " + r.type + " " + std::to_string(int(r.amount)));
        });
        ad->OnAdClosed.Subscribe([this] { heard.push_back("closed"); });
        return ad;
    }
    // Loads it and waits until the load has had its answer.
    void Load(PlaceholderAd& ad) {
        ad.LoadAd({});
        // One frame more than the load time, so that the answer has been delivered when this
        // returns.
        engine.Run(kSecond + 1);
    }

    Engine engine;
    AdNetwork* network = nullptr;
    std::vector<std::string> heard;
};

struct LoadCase {
    const char* name;
    AdBehaviour behaviour;
    bool loaded;
    std::vector<std::string> heard;
};

class AdLoadTest : public AdNetworkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdLoadTest, TheBehaviourDecidesWhatALoadComesTo) {
    network->SetBehaviour(AdFormat::Rewarded, GetParam().behaviour);
    auto ad = Rewarded();
    ad->LoadAd({});
    // 58 frames, just short of the 60 a load takes.
    engine.Run(kSecond - 2);
    EXPECT_FALSE(ad->IsLoaded());  // a load takes its second
    EXPECT_TRUE(heard.empty());
    // Far longer than a load needs: for NotReady the point is that no answer comes at all, not
    // that it comes late.
    engine.Run(10 * kSecond);
    EXPECT_EQ(ad->IsLoaded(), GetParam().loaded);
    EXPECT_EQ(heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Behaviours, AdLoadTest,
                         ::testing::Values(LoadCase{"Ready", AdBehaviour::Ready, true, {"loaded"}},
                                           LoadCase{"NotReady", AdBehaviour::NotReady, false, {}},
                                           LoadCase{"Fail", AdBehaviour::Fail, false, {"no fill"}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(AdNetworkTest, AWatchedVideoPaysThenClosesAndItsPanelCountsDownMeanwhile) {
    auto ad = Rewarded();
    Load(*ad);
    // Drops the "loaded" from Load(), so that the lists below begin with the show.
    heard.clear();
    ad->Show();
    engine.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"opening"}));
    ASSERT_NE(network->screen(), nullptr);
    EXPECT_EQ(network->screen()->countdownText(), "Reward in 5");
    engine.Run(2 * kSecond);
    EXPECT_EQ(network->screen()->countdownText(), "Reward in 3");
    // With the single step and the two seconds above this makes 1 + 120 + 180 = 301 frames, one
    // past the five seconds of the video.
    engine.Run(3 * kSecond);
    EXPECT_EQ(heard, (std::vector<std::string>{"opening", "reward coins 1", "closed"}));
    EXPECT_EQ(network->screen(), nullptr);
    EXPECT_FALSE(network->IsShowing());
}

TEST_F(AdNetworkTest, TheRewardMayComeAfterTheClose) {
    // Changed on the running network, before the ad is loaded or shown.
    network->config().rewardBeforeClose = false;
    auto ad = Rewarded();
    Load(*ad);
    ad->Show();
    engine.Run(6 * kSecond);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed", "reward coins 1"}));
}

TEST_F(AdNetworkTest, TheSkipButtonClosesTheVideoWithoutAReward) {
    auto ad = Rewarded();
    Load(*ad);
    ad->Show();
    engine.Run(kSecond);
    ASSERT_NE(network->screen(), nullptr);
    network->screen()->closeButton()->Click();
    engine.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed"}));
    // Longer than the whole video would have lasted, so a reward still pending after the skip
    // would show up as a fourth entry.
    engine.Run(10 * kSecond);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(AdNetworkTest, ASkippingOrFailingNetworkNeverPays) {
    // Both behaviours still let the load succeed, hence a "loaded" for each ad. They differ at the
    // show: Skip opens and closes without paying, FailToShow never opens.
    network->SetBehaviour(AdFormat::Rewarded, AdBehaviour::Skip);
    auto skipped = Rewarded();
    Load(*skipped);
    skipped->Show();
    engine.Run(10 * kSecond);
    network->SetBehaviour(AdFormat::Rewarded, AdBehaviour::FailToShow);
    auto failing = Rewarded();
    Load(*failing);
    failing->Show();
    engine.Run(10 * kSecond);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed", "loaded",
                                               "failed to show"}));
}

TEST_F(AdNetworkTest, AdsRunOnWhileTheGameIsPaused) {
    // The time scale is shared by the whole process, which is why the last line of this test puts
    // it back to 1 for those that follow.
    Time::SetTimeScale(0);
    auto ad = std::make_shared<InterstitialAd>("unit-i");
    int closed = 0;
    ad->OnAdClosed.Subscribe([&] { ++closed; });
    Load(*ad);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // 182 frames, just over the three seconds an interstitial shows, although the game's own time
    // stands still.
    engine.Run(3 * kSecond + 2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Time::timeScale(), 0);  // and it paused nothing itself
    Time::SetTimeScale(1);
}

TEST_F(AdNetworkTest, OnlyOneAdIsOnScreenAndAnUnloadedOneNeverShows) {
    auto first = Rewarded();
    auto second = std::make_shared<InterstitialAd>("unit-i");
    auto unloaded = std::make_shared<InterstitialAd>("unit-x");
    Load(*first);
    Load(*second);
    // Never loaded, so this show must leave it in the stage it was created in and must not take
    // the screen from `first`.
    unloaded->Show();
    first->Show();
    engine.Step();
    // Asked for while `first` is on screen: the request is turned down, and the ad keeps what it
    // has loaded.
    second->Show();
    engine.Step();
    EXPECT_EQ(network->showing(), first.get());
    EXPECT_TRUE(second->IsLoaded());  // it stays ready for later
    EXPECT_EQ(unloaded->stage(), PlaceholderAd::Stage::Created);
}

TEST(AdWithoutNetworkTest, NeverLoadsAndNeverCrashes) {
    // No network is added to this engine, so the ad has nobody to answer its load or its show.
    Engine engine;
    auto ad = std::make_shared<RewardedAd>("unit-r");
    ad->LoadAd({});
    ad->Show();
    engine.Run(10 * kSecond);
    EXPECT_FALSE(ad->IsLoaded());
}

TEST(AdNetworkConfigTest, BadSettingsAreNamedAndTheDefaultsKept) {
    Settings::Use(nlohmann::json::parse(R"({"ads": {"placeholder": {
        "rewarded": "sometimes", "interstitial": "skip", "loadSeconds": -1,
        "rewardedSeconds": 2}}})"));
    // One bad value does not spoil the others: "sometimes" and -1 fall back to their defaults with
    // one message apiece, while "skip" and 2 from the same block are taken.
    std::vector<std::string> problems;
    const AdNetwork::Config c = AdNetwork::Config::FromSettings(&problems);
    Settings::SetUserDirectory("");
    EXPECT_EQ(c.rewarded, AdBehaviour::Ready);
    EXPECT_EQ(c.interstitial, AdBehaviour::Skip);
    EXPECT_EQ(c.loadSeconds, 1);
    EXPECT_EQ(c.rewardedSeconds, 2);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "settings.json: ads.placeholder.rewarded: \"sometimes\" is not one of ready, "
                  "notReady, fail, failToShow, skip (the default is used)",
                  "settings.json: ads.placeholder.loadSeconds: must not be negative (the default "
                  "is used)"}));
}

}  // namespace
}  // namespace df::test

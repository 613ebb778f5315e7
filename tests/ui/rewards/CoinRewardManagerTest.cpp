#include <string>
#include <vector>

#include "LogCapture.h"
#include "RewardHomeFixture.h"
#include "platform/ui/Image.h"

namespace df::test {
namespace {

using DailyReward = RewardHome;

const std::string kAvailable = "Reward Is Available !";

TEST_F(DailyReward, AFreshInstallOpensBothPanelsOnTheirFirstDay) {
    EXPECT_TRUE(Shown(coin->RewardPanelUI));
    EXPECT_TRUE(Shown(stage->RewardPanelUI));
    EXPECT_EQ(EnabledDays(CoinDays()), std::vector<int>{1});
    EXPECT_EQ(EnabledDays(StageDays()), std::vector<int>{1});
    EXPECT_EQ(TextOf(coin->TestText), kAvailable);
    EXPECT_EQ(TextOf(stage->TestText), kAvailable);
    EXPECT_TRUE(coin->myselfButton->IsInteractable());
    EXPECT_TRUE(Shown(coin->AvailableSignal->gameObject()));
    EXPECT_FALSE(Shown(coin->_2XCoinButton));
}

// One claim a day through the claim button: the seven days of the table in order, then the
// first again; a second press on the same day pays nothing.
TEST_F(DailyReward, EightDaysPayTheSevenDayTableAndWrap) {
    const std::vector<int> table = coin->rewardVal;
    ASSERT_EQ(table.size(), 7u);
    for (int day = 0; day < 8; ++day) {
        At(Day(day, 10, 0, 1));
        const int index = day % 7;
        ASSERT_EQ(EnabledDays(CoinDays()), std::vector<int>{index + 1}) << "day " << day + 1;
        ASSERT_TRUE(coin->myselfButton->IsInteractable()) << "day " << day + 1;
        const int before = Coins();
        coin->myselfButton->Click();
        EXPECT_EQ(Coins(), before + table[static_cast<size_t>(index)]) << "day " << day + 1;
        engine.Run(2);
        coin->myselfButton->Click();
        EXPECT_EQ(Coins(), before + table[static_cast<size_t>(index)]) << "day " << day + 1;
        EXPECT_TRUE(Shown(coin->_2XCoinButton));
    }
    EXPECT_EQ(PersistentStore::Instance().GetInt("NextRewardDay", -1), 1);
}

TEST_F(DailyReward, TheCountdownShowsTheTimeLeftAndTheRewardReturnsADayLater) {
    coin->myselfButton->Click();
    engine.Run(1);
    EXPECT_EQ(TextOf(coin->TestText), "Next Reward in :  23 : 59 : 59");
    EXPECT_FALSE(Shown(coin->AvailableSignal->gameObject()));
    At(Day(0, 11));
    EXPECT_EQ(TextOf(coin->TestText), "Next Reward in :  22 : 59 : 59");
    At(Day(0, 23, 50, 30));
    EXPECT_EQ(TextOf(coin->TestText), "Next Reward in :  10 : 09 : 29");
    At(Day(1, 9, 59, 59));
    EXPECT_FALSE(coin->myselfButton->IsInteractable());
    EXPECT_EQ(EnabledDays(CoinDays()), std::vector<int>{2});
    At(Day(1, 9, 59, 59, 1));
    EXPECT_TRUE(coin->myselfButton->IsInteractable());
    EXPECT_EQ(TextOf(coin->TestText), kAvailable);
    // The wait survives the home screen's return: a claim made, then a restart, stays locked.
    coin->myselfButton->Click();
    At(Day(1, 12));
    EnterHome();
    EXPECT_FALSE(Shown(coin->RewardPanelUI));
    EXPECT_FALSE(coin->myselfButton->IsInteractable());
    // A day that passed while the game was closed: the panel opens with the home screen.
    now = Day(2, 10, 0, 1);
    EnterHome();
    EXPECT_TRUE(Shown(coin->RewardPanelUI));
    EXPECT_EQ(TextOf(coin->TestText), kAvailable);
}

// Setting the clock back after a claim, and forward again, never pays a second time; nor
// does a reward that fell due and is claimed under a clock set back.
TEST_F(DailyReward, AClockSetBackNeverPaysTwice) {
    At(Day(3));
    coin->myselfButton->Click();
    int paid = Coins();
    for (const DateTime back : {Day(2, 9), Day(-30), Day(3, 9, 59)}) {
        At(back);
        EXPECT_EQ(TextOf(coin->TestText), "Next Reward in :  23 : 59 : 59");
        EnterHome();
        engine.Run(2);
        coin->myselfButton->Click();
        coin->ClaimBtnClick(1);
        EXPECT_EQ(Coins(), paid);
    }
    At(Day(4, 9, 59));
    coin->myselfButton->Click();
    EXPECT_EQ(Coins(), paid);
    At(Day(4, 10, 0, 1));  // due; claimed a day earlier by the clock
    At(Day(3, 12));
    coin->myselfButton->Click();
    EXPECT_EQ(Coins(), paid + coin->rewardVal[1]);
    paid = Coins();
    for (const DateTime forward : {Day(4, 10, 0, 2), Day(5, 9, 59, 59)}) {
        At(forward);
        coin->myselfButton->Click();
        EXPECT_EQ(Coins(), paid);
    }
    At(Day(5, 10, 0, 1));
    coin->myselfButton->Click();
    EXPECT_EQ(Coins(), paid + coin->rewardVal[2]);
}

TEST_F(DailyReward, AClaimTimeThatCannotBeReadIsReportedAndTheRewardOffered) {
    PersistentStore& store = PersistentStore::Instance();
    store.SetInt("RewardAvailable", 0);
    store.SetInt("NextRewardDay", 3);
    store.SetString("LastRewardTime", "26/12/2026 10:00");
    LogCapture log;
    EnterHome();
    engine.Run(2);
    EXPECT_EQ(log.Count(Log::Level::Warning, "LastRewardTime"), 1);
    EXPECT_TRUE(coin->myselfButton->IsInteractable());
    const int before = Coins();
    coin->myselfButton->Click();
    EXPECT_EQ(Coins(), before + coin->rewardVal[3]);
}

struct DoubleCase {
    const char* name;
    int claims;  // days claimed before the video
};

class DailyDouble : public RewardHome, public ::testing::WithParamInterface<DoubleCase> {};

// A watched video pays the day just claimed once more; after the seventh day that is the
// seventh day's coins, not the first's.
TEST_P(DailyDouble, AWatchedVideoPaysTheClaimedDayOnceMore) {
    const DoubleCase& c = GetParam();
    for (int day = 0; day < c.claims; ++day) {
        At(Day(day, 10, 0, 1));
        coin->myselfButton->Click();
    }
    engine.Run(2 * kSecond);  // a video has loaded
    ASSERT_TRUE(AdsManager::Instance->isRewardedAdReady());
    const int before = Coins();
    ui::Button* doubler = ButtonIn(coin->RewardPanelUI, "Double");
    ASSERT_NE(doubler, nullptr);
    doubler->Click();
    engine.Run(7 * kSecond);
    EXPECT_EQ(Coins(), before + coin->rewardVal[static_cast<size_t>(c.claims - 1)]);
    EXPECT_FALSE(Shown(coin->_2XCoinButton));
    // A second video for the same claim pays nothing.
    engine.Run(2 * kSecond);
    coin->_2xRewardCoinClick();
    engine.Run(7 * kSecond);
    EXPECT_EQ(Coins(), before + coin->rewardVal[static_cast<size_t>(c.claims - 1)]);
}

INSTANTIATE_TEST_SUITE_P(Days, DailyDouble,
                         ::testing::Values(DoubleCase{"firstDay", 1}, DoubleCase{"seventhDay", 7}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// No video yet, or one closed before its end: nothing is paid and the offer stays.
TEST_F(DailyReward, AVideoNotReadyOrClosedEarlyPaysNothingAndTheOfferStays) {
    coin->myselfButton->Click();
    const int paid = Coins();
    ASSERT_FALSE(AdsManager::Instance->isRewardedAdReady());
    LogCapture log;
    ButtonIn(coin->RewardPanelUI, "Double")->Click();
    EXPECT_EQ(log.Count(Log::Level::Warning, "Reward Ads Not Available or not Ready"), 1);
    engine.Run(2 * kSecond);
    ButtonIn(coin->RewardPanelUI, "Double")->Click();
    engine.Run(kSecond);
    ui::Button* skip = nullptr;
    for (GameObject* root : engine.roots()) {
        if (root->name() == "Rewarded Ad") {
            skip = ButtonIn(root, "Close");
        }
    }
    ASSERT_NE(skip, nullptr);
    skip->Click();
    engine.Run(7 * kSecond);
    EXPECT_EQ(Coins(), paid);
    EXPECT_TRUE(Shown(coin->_2XCoinButton));
}

class DailyShare : public RewardHome, public ::testing::WithParamInterface<bool> {};

// The share opens the share endpoint with the escaped store page, online or not, and pays
// its bonus the first time only, a restart included.
TEST_P(DailyShare, TheSharePaysOnceAndOpensTheShareAddressEachTime) {
    const bool online = GetParam();
    if (online) {
        WebRequest::SetTransport([](const std::string&, std::string&) { return true; });
    }
    const std::string address =
        "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fplay.google.com%2Fstore%"
        "2Fapps%2Fdetails%3Fid%3Dcom.dartfall.game";
    ui::Button* share = ButtonIn(coin->RewardPanelUI, "Share");
    ASSERT_NE(share, nullptr);
    const int before = Coins();
    share->Click();
    EXPECT_EQ(WebRequest::lastURL(), "https://clients3.google.com/generate_204");
    EXPECT_EQ(Application::lastOpenedURL(), address);
    EXPECT_EQ(Coins(), before + CoinRewardManager::kShareBonus);
    for (int again = 0; again < 2; ++again) {
        Application::Reset();
        EnterHome();
        ButtonIn(coin->RewardPanelUI, "Share")->Click();
        EXPECT_EQ(Application::lastOpenedURL(), address);
        EXPECT_EQ(Coins(), before + CoinRewardManager::kShareBonus);
    }
}

INSTANTIATE_TEST_SUITE_P(Network, DailyShare, ::testing::Values(true, false),
                         [](const auto& caseInfo) {
                             return caseInfo.param ? "online" : "offline";
                         });

TEST_F(DailyReward, TheHomeScreensDailyButtonOpensThePanelAndItsStagesButtonTheStages) {
    ButtonIn(coin->RewardPanelUI, "Close")->Click();
    ButtonIn(stage->RewardPanelUI, "Close")->Click();
    ASSERT_FALSE(Shown(coin->RewardPanelUI));
    ui::Button* daily = ButtonIn(MainMenuHomeScene::Instance->StartMenu, "Daily");
    ASSERT_NE(daily, nullptr);
    daily->Click();
    EXPECT_TRUE(Shown(coin->RewardPanelUI));
    ButtonIn(coin->RewardPanelUI, "Stages")->Click();
    EXPECT_TRUE(Shown(stage->RewardPanelUI));
}

}  // namespace
}  // namespace df::test

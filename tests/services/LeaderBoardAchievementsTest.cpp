/*
 * Checks how a level number selects a leaderboard and a badge, and how a best score travels from
 * the component to the device and on to the simulated game services. SetScoreToLeaderBoard()
 * compares the score with the one stored under the board's name, keeps a better one and reports it
 * when signed in. Sign-in takes some frames, so the tests run those before they expect anything to
 * reach a board. The persistent store is shared by the whole process and is emptied around the
 * tests that write scores, or an old best would hide a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/GameServices.h"
#include "platform/services/GameServicesScreen.h"
#include "platform/store/PersistentStore.h"
#include "services/LeaderBoardAchievements.h"

namespace df::test {
namespace {

// Enough frames for sign-in to end either way; the signed-out test waits just as long for its
// failure.
constexpr int kSignInFrames = 40;

GameServices::Config ShippedNames() {
    GameServices::Config c;
    c.leaderboards = {{"Forest", "f"}, {"Desert", "d"}, {"Lava", "l"}};
    // Badges are looked up by these exact names. The space at the end of the fourth is part of its
    // name, and the unlock test below asks for it with the same space.
    c.achievements = {{"Zorvikan Start Badge", "a1"},
                      {"Master Badge", "a11"},
                      {"Grand Master Badge", "a21"},
                      {"Arch Master Badge ", "a31"}};
    return c;
}

// The leaderboard component over the local game services, signed in.
class LeaderBoardAchievementsTest : public ::testing::Test {
  protected:
    // The store is emptied before anything can read it, and the services are in place before the
    // component's first frame, when it signs in.
    LeaderBoardAchievementsTest() {
        PersistentStore::Instance().DeleteAll();
        engine.AddSystem(std::make_unique<GameServices>(ShippedNames()));
        services = GameServices::Get();
        lb = GameObject::Create("Services")->AddComponent<LeaderBoardAchievements>();
        engine.Run(kSignInFrames);
    }
    ~LeaderBoardAchievementsTest() override { PersistentStore::Instance().DeleteAll(); }

    LogCapture log;
    Engine engine;
    GameServices* services = nullptr;
    LeaderBoardAchievements* lb = nullptr;
};

// Forty frames have passed, so a count of one also shows that sign-in is not repeated each frame.
TEST_F(LeaderBoardAchievementsTest, SignsInWhenFirstActive) {
    EXPECT_TRUE(services->IsInitialized());
    EXPECT_EQ(log.Count(Log::Level::Info, "User logged in successfully."), 1);
}

// The board is both the leaderboard's name and the key of the best score in the store; world is
// the number expected in LBLevelWordNo.
struct WorldCase {
    int level;
    const char* board;
    int world;
};

class ScoreWorldTest : public LeaderBoardAchievementsTest,
                       public ::testing::WithParamInterface<WorldCase> {};

// The fixture empties the store for each case, so 640 is a new best every time and must arrive
// both on the device and at the services.
TEST_P(ScoreWorldTest, TheLevelNumberPicksTheWorldsBoard) {
    lb->LevelWordNo = GetParam().level;
    lb->SetScoreToLeaderBoard(640);
    EXPECT_EQ(lb->LBLevelWordNo, GetParam().world);
    EXPECT_EQ(PersistentStore::Instance().GetInt(GetParam().board, 0), 640);
    EXPECT_EQ(services->BestScore(GetParam().board), std::optional<std::int64_t>(640));
}

// The cases sit on both sides of each border: 10 is still Forest and 11 is Desert, 20 is still
// Desert and 21 is Lava. Numbers below 1 fall to Forest, and 35 stays with Lava.
INSTANTIATE_TEST_SUITE_P(Levels, ScoreWorldTest,
                         ::testing::Values(WorldCase{-1, "Forest", 1}, WorldCase{0, "Forest", 1},
                                           WorldCase{10, "Forest", 1}, WorldCase{11, "Desert", 2},
                                           WorldCase{20, "Desert", 2}, WorldCase{21, "Lava", 3},
                                           WorldCase{35, "Lava", 3}),
                         [](const auto& caseInfo) {
                             // GoogleTest allows no minus sign in a test name, so -1 becomes
                             // LevelMinus1.
                             const int l = caseInfo.param.level;
                             return "Level" +
                                    (l < 0 ? "Minus" + std::to_string(-l) : std::to_string(l));
                         });

// A score has to be higher, not equal: after the first 500, the second 500 and the 200 are both
// turned away, which makes two refusals and one report. 900 then replaces the best in both places.
TEST_F(LeaderBoardAchievementsTest, OnlyANewBestIsKeptAndReported) {
    lb->LevelWordNo = 3;
    lb->SetScoreToLeaderBoard(500);
    lb->SetScoreToLeaderBoard(500);
    lb->SetScoreToLeaderBoard(200);
    EXPECT_EQ(log.Count(Log::Level::Info, "NO Player HighScore found"), 2);
    EXPECT_EQ(log.Count(Log::Level::Info, "sent to \"Forest\""), 1);
    lb->SetScoreToLeaderBoard(900);
    EXPECT_EQ(PersistentStore::Instance().GetInt("Forest", 0), 900);
    EXPECT_EQ(services->BestScore("Forest"), std::optional<std::int64_t>(900));
}

// Level 11 opens the second group of ten and earns its badge, 12 earns nothing, and the repeated
// 11 must not unlock again. Level 31 has a badge of its own although the boards treat every level
// from 21 on as one world.
TEST_F(LeaderBoardAchievementsTest, WinningTheFirstLevelOfAWorldUnlocksItsBadgeOnce) {
    for (int level : {11, 12, 11}) {
        lb->LevelWordNo = level;
        lb->UnlockAchievements();
    }
    EXPECT_TRUE(services->IsUnlocked("Master Badge"));
    EXPECT_FALSE(services->IsUnlocked("Grand Master Badge"));
    EXPECT_EQ(log.Count(Log::Level::Info, "achievement \"Master Badge\" unlocked"), 1);
    lb->LevelWordNo = 31;
    lb->UnlockAchievements();
    EXPECT_TRUE(services->IsUnlocked("Arch Master Badge "));
}

// The answer is looked for one frame after the request. The odd spelling "leadeboard" is part of
// the log text being searched, so the two must change together.
TEST_F(LeaderBoardAchievementsTest, LoadingTheForestScoresLogsThemOrSaysNoneCame) {
    lb->loadForestScore();
    engine.Step();
    EXPECT_EQ(log.Count(Log::Level::Info, "No score loaded."), 1);
    lb->LevelWordNo = 1;
    lb->SetScoreToLeaderBoard(450);
    lb->loadForestScore();
    engine.Step();
    EXPECT_EQ(log.Count(Log::Level::Info, "Loaded 1 from leadeboard Forest"), 1);
    EXPECT_EQ(log.Count(Log::Level::Info, "Score: 450; rank: 1"), 1);
}

// The Desert's button loads the Desert's board, which a Desert level's score reaches.
TEST_F(LeaderBoardAchievementsTest, TheDesertScoresComeFromTheBoardItsLevelsReport) {
    // The boards get different scores, 300 and 620, so a load from the wrong one would show up in
    // the log.
    lb->LevelWordNo = 1;
    lb->SetScoreToLeaderBoard(300);
    lb->LevelWordNo = 14;
    lb->SetScoreToLeaderBoard(620);
    lb->loadDesertScore();
    engine.Step();
    EXPECT_EQ(log.Count(Log::Level::Info, "Loaded 1 from leadeboard Desert"), 1);
    EXPECT_EQ(log.Count(Log::Level::Info, "Score: 620; rank: 1"), 1);
    EXPECT_EQ(log.Count(Log::Level::Info, "Score: 300; rank: 1"), 0);
}

// Sets itself up without the fixture, which always signs in successfully. The level number keeps
// its default, which leads to the Forest board. The best is stored on the device even though the
// services have no score at all.
TEST(LeaderBoardSignedOutTest, ABestStaysOnTheDeviceAndTheBoardNeverHearsOfIt) {
    PersistentStore::Instance().DeleteAll();
    LogCapture log;
    Engine engine;
    GameServices::Config names = ShippedNames();
    names.signIn = GameServices::SignIn::Fail;
    engine.AddSystem(std::make_unique<GameServices>(names));
    auto* lb = GameObject::Create("Services")->AddComponent<LeaderBoardAchievements>();
    engine.Run(kSignInFrames);
    lb->SetScoreToLeaderBoard(300);
    EXPECT_EQ(PersistentStore::Instance().GetInt("Forest", 0), 300);
    EXPECT_EQ(GameServices::Get()->BestScore("Forest"), std::nullopt);
    EXPECT_EQ(log.Count(Log::Level::Info, "User login failed."), 1);
    PersistentStore::Instance().DeleteAll();
}

// The first call comes before any frame has run, so it can open no screen. Once sign-in has had
// its frames, the same call opens the achievements.
TEST(LeaderBoardScreenTest, AScreenAskedForBeforeSignInStartsItAndShowsNothing) {
    Engine engine;
    GameServices::Config names = ShippedNames();
    engine.AddSystem(std::make_unique<GameServices>(names));
    GameServices* s = GameServices::Get();
    auto* lb = GameObject::Create("Services")->AddComponent<LeaderBoardAchievements>();
    lb->ShowAchievements();  // before its first frame: not signed in
    EXPECT_EQ(s->screen(), nullptr);
    engine.Run(kSignInFrames);
    lb->ShowAchievements();
    ASSERT_NE(s->screen(), nullptr);
    EXPECT_EQ(s->screen()->title(), "Achievements");
}

}  // namespace
}  // namespace df::test

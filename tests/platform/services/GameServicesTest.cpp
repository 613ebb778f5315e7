/*
 * Checks sign-in, scores, achievements and the two list screens of the game services, running over
 * a real store in a temporary directory. Start() opens the store, builds an engine that owns the
 * services and runs it past the sign-in; Relaunch() tears that down and repeats it on the same
 * directory, so that what is read afterwards must have come from disk. Reports count while signed
 * in and are dropped otherwise. Sign-in and score queries answer on a later frame, so tests step
 * the engine before looking at the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/core/Engine.h"
#include "platform/services/GameServices.h"
#include "platform/services/GameServicesScreen.h"
#include "platform/store/PersistentStore.h"

namespace df::test {
namespace {

constexpr int kSignInFrames = 40;  // past the half second a sign-in takes

// Knows the boards Forest and Desert and one achievement. Tests use "Lava" and "Unknown Badge" as
// names that have no id here.
GameServices::Config Boards(GameServices::SignIn signIn = GameServices::SignIn::Succeed) {
    GameServices::Config c;
    c.leaderboards = {{"Forest", "lb-f"}, {"Desert", "lb-d"}};
    c.achievements = {{"Master Badge", "ach-m"}};
    c.signIn = signIn;
    return c;
}

// Game services over a store of their own in a temporary directory.
class GameServicesTest : public ::testing::Test {
  protected:
    void Start(GameServices::SignIn signIn = GameServices::SignIn::Succeed) {
        // The store is opened before the services are built on it, and the engine runs last so
        // that the sign-in has its answer when a test begins.
        store.Open(dir.path());
        engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<GameServices>(Boards(signIn), store));
        services = GameServices::Get();
        services->Initialize();
        engine->Run(kSignInFrames);
    }
    // As a new launch: the store closed and opened again, fresh services.
    void Relaunch() {
        // The engine goes first because its services work with the store being closed next. From
        // here until Start() sets it again, `services` points at a destroyed object.
        engine.reset();
        store.Close();
        Start();
    }

    // Declaration order matters: members are destroyed from the bottom up, so the engine goes
    // before the store it uses, and the store before the directory it writes to.
    TempDir dir{"services"};
    PersistentStore store;
    std::unique_ptr<Engine> engine;
    GameServices* services = nullptr;
};

TEST_F(GameServicesTest, SignInReportsItsOutcomeOnce) {
    store.Open(dir.path());
    Engine e;
    e.AddSystem(std::make_unique<GameServices>(Boards(GameServices::SignIn::Fail), store));
    GameServices* s = GameServices::Get();
    std::vector<std::string> heard;
    s->SignInSucceeded.Subscribe([&] { heard.push_back("in"); });
    s->SignInFailed.Subscribe([&] { heard.push_back("failed"); });
    s->Initialize();
    s->Initialize();  // a sign-in under way is not started twice
    e.Run(kSignInFrames);
    EXPECT_FALSE(s->IsInitialized());
    // The changed setting is taken up by the next Initialize(); the attempt that failed does not
    // block another.
    s->config().signIn = GameServices::SignIn::Succeed;
    s->Initialize();
    e.Run(kSignInFrames);
    EXPECT_TRUE(s->IsInitialized());
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "in"}));
}

TEST_F(GameServicesTest, EachBoardKeepsItsBestScoreAcrossALaunch) {
    Start();
    services->ReportScore(500, "Forest");
    // Lower than the 500 already reported, so it must not replace it.
    services->ReportScore(300, "Forest");
    services->ReportScore(5'000'000'000, "Desert");  // scores are 64-bit
    Relaunch();
    EXPECT_EQ(services->BestScore("Forest"), std::optional<std::int64_t>(500));
    EXPECT_EQ(services->BestScore("Desert"), std::optional<std::int64_t>(5'000'000'000));
    EXPECT_EQ(services->BestScore("Lava"), std::nullopt);  // no id in the settings
}

TEST_F(GameServicesTest, AReportWhileSignedOutIsDropped) {
    Start(GameServices::SignIn::Fail);
    services->ReportScore(500, "Forest");
    services->UnlockAchievement("Master Badge");
    EXPECT_EQ(services->BestScore("Forest"), std::nullopt);
    EXPECT_FALSE(services->IsUnlocked("Master Badge"));
}

TEST_F(GameServicesTest, AnAchievementStaysUnlockedAcrossALaunch) {
    Start();
    services->UnlockAchievement("Master Badge");
    // Has no id in the configuration, so nothing is stored for it and it still reads as locked
    // after the relaunch.
    services->UnlockAchievement("Unknown Badge");
    Relaunch();
    EXPECT_TRUE(services->IsUnlocked("Master Badge"));
    EXPECT_FALSE(services->IsUnlocked("Unknown Badge"));
}

TEST_F(GameServicesTest, LoadedScoresArriveOnALaterFrame) {
    Start();
    services->ReportScore(700, "Forest");
    std::vector<std::string> heard;
    // A null list means the board is unknown, an empty one that the board exists but has no scores
    // to give; the two are written down differently.
    const auto note = [&](const std::string& board, const std::vector<LeaderboardScore>* s) {
        heard.push_back(board + (s ? " " + std::to_string(s->size()) : " missing"));
        if (s && !s->empty()) {
            heard.push_back(std::to_string(s->front().value) + " #" +
                            std::to_string(s->front().rank));
        }
    };
    services->LoadScores("Forest", note);
    services->LoadScores("Desert", note);
    services->LoadScores("Lava", note);
    // Asks from 2 onwards, while the board's one score has rank 1, so the answer is an empty list
    // and not a missing board.
    services->LoadScores("Forest", 2, 20, GameServices::TimeScope::AllTime,
                         GameServices::UserScope::Global, note);
    // No callback may run inside LoadScores() itself. One step then delivers all four answers in
    // the order of the calls.
    EXPECT_TRUE(heard.empty());
    engine->Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"Forest 1", "700 #1", "Desert 0", "Lava missing",
                                               "Forest 0"}));
}

TEST_F(GameServicesTest, TheScreensListTheBoardsAndAchievementsAndClose) {
    Start();
    services->ReportScore(700, "Forest");
    services->ShowLeaderboardUI();
    ASSERT_NE(services->screen(), nullptr);
    EXPECT_EQ(services->screen()->title(), "Leaderboards");
    ASSERT_EQ(services->screen()->rows().size(), 2u);
    // Desert comes first although Boards() lists Forest first. Its "-" stands for a board without
    // a score.
    EXPECT_EQ(services->screen()->rows()[0].value, "-");  // Desert
    EXPECT_EQ(services->screen()->rows()[1].value, "You  700");
    // Opened while the leaderboards are still up: it takes their place without a CloseScreen() in
    // between.
    services->ShowAchievementsUI();
    EXPECT_EQ(services->screen()->rows()[0].value, "Locked");
    services->CloseScreen();
    EXPECT_EQ(services->screen(), nullptr);
}

}  // namespace
}  // namespace df::test

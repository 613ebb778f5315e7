/*
 * Signs in to the game services and writes the outcome, and the scores of the "Forest" board, to
 * the log. The object survives scene loads, and its two sign-in subscriptions last from OnEnable
 * to OnDisable, which share the stored ids. The service is looked up afresh in each method that
 * needs it, and a null result turns that call into a no-op.
 */
#include "services/LeaderBoardTest.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/GameServices.h"
#include "services/LeaderBoardAchievements.h"

namespace df {
namespace {
constexpr int kFirstRank = 1;
constexpr int kTopCount = 20;
}  // namespace

void LeaderBoardTest::Reflect(Reflector<LeaderBoardTest>& r) {
    r.Operation("ShowLeaderboard", &LeaderBoardTest::ShowLeaderboard);
    r.Operation("loadForestScore", &LeaderBoardTest::loadForestScore);
}

void LeaderBoardTest::Awake() {
    Instance = this;
    Engine::Current().DontDestroyOnLoad(gameObject());
}

void LeaderBoardTest::Start() {
    if (GameServices* services = GameServices::Get()) {
        services->Initialize();
    }
}

void LeaderBoardTest::OnEnable() {
    GameServices* services = GameServices::Get();
    // A nonzero id means the handlers are already in place; subscribing again would log each
    // sign-in twice and lose the ids needed to remove the first pair.
    if (!services || signedInId_ != 0) {
        return;
    }
    signedInId_ =
        services->SignInSucceeded.Subscribe([] { Log::Info("User logged in successfully."); });
    signInFailedId_ = services->SignInFailed.Subscribe([] { Log::Info("User login failed."); });
}

void LeaderBoardTest::OnDisable() {
    GameServices* services = GameServices::Get();
    if (services && signedInId_ != 0) {
        services->SignInSucceeded.Unsubscribe(signedInId_);
        services->SignInFailed.Unsubscribe(signInFailedId_);
    }
    // Zero stands for "not subscribed", so the next OnEnable subscribes again, even if the service
    // was absent here.
    signedInId_ = signInFailedId_ = 0;
}

void LeaderBoardTest::ShowLeaderboard() {
    GameServices* services = GameServices::Get();
    if (!services) {
        return;
    }
    // Before the services are initialized this call only starts that; the leaderboard needs
    // another call afterwards.
    if (services->IsInitialized()) {
        services->ShowLeaderboardUI();
    } else {
        services->Initialize();
    }
}

void LeaderBoardTest::loadForestScore() {
    GameServices* services = GameServices::Get();
    if (!services) {
        return;
    }
    const std::string& forest = LeaderBoardAchievements::kForest;
    // A null score means the user has none on this board.
    services->LoadLocalUserScore(forest, [](const std::string& board, const LeaderboardScore* s) {
        if (s) {
            Log::Info("Your score is: " + std::to_string(s->value));
        } else {
            Log::Info("You don't have any score reported to leaderboard " + board);
        }
    });
    services->LoadScores(
        forest, kFirstRank, kTopCount, GameServices::TimeScope::AllTime,
        GameServices::UserScope::Global,
        [](const std::string& board, const std::vector<LeaderboardScore>* scores) {
            // A null list and an empty one are reported alike.
            if (!scores || scores->empty()) {
                Log::Info("No score loaded.");
                return;
            }
            Log::Info("Loaded " + std::to_string(scores->size()) + " from leadeboard " + board);
            for (const LeaderboardScore& s : *scores) {
                Log::Info("Score: " + std::to_string(s.value) +
                          "; rank: " + std::to_string(s.rank));
            }
        });
}

DF_REGISTER_COMPONENT(LeaderBoardTest);

}  // namespace df

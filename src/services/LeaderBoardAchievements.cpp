/*
 * Connects level progress with the platform's game services. LevelWordNo must be set first: it
 * picks both the leaderboard a score goes to and the badge to unlock. Scores pass through a local
 * record in PersistentStore, and only a new best is reported. Where no game services exist, the
 * calls to them are skipped while the local record still works. Sign-in results and loaded scores
 * are just logged.
 */
#include "services/LeaderBoardAchievements.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/GameServices.h"
#include "platform/store/PersistentStore.h"

namespace df {
namespace {

// Both limits are inclusive: level 10 still belongs to the first board and level 20 to the second.
constexpr int kLastForestLevel = 10;
constexpr int kLastDesertLevel = 20;

// A badge is tied to one exact level; log is the line written on unlocking and name is what the
// services receive.
struct Badge {
    int level;
    const char* log;
    const char* name;
};
// Each level may appear once, because UnlockAchievements stops at the first match.
constexpr Badge kBadges[] = {
    {1, "Achievement_Zorvikan_Start_Badge", "Zorvikan Start Badge"},
    {11, "Achievement_Master_Badge", "Master Badge"},
    {21, "Achievement_Grand_Master_Badge", "Grand Master Badge"},
    {31, "Achievement_Arch_Master_Badge", "Arch Master Badge "},
};

}  // namespace

void LeaderBoardAchievements::Reflect(Reflector<LeaderBoardAchievements>& r) {
    r.Field("LevelWordNo", &LeaderBoardAchievements::LevelWordNo);
    r.Field("LBLevelWordNo", &LeaderBoardAchievements::LBLevelWordNo);
    r.Operation("SetScoreToLeaderBoard", &LeaderBoardAchievements::SetScoreToLeaderBoard);
    r.Operation("UnlockAchievements", &LeaderBoardAchievements::UnlockAchievements);
    r.Operation("ShowLeaderboard", &LeaderBoardAchievements::ShowLeaderboard);
    r.Operation("ShowAchievements", &LeaderBoardAchievements::ShowAchievements);
    r.Operation("loadForestScore", &LeaderBoardAchievements::loadForestScore);
    r.Operation("loadDesertScore", &LeaderBoardAchievements::loadDesertScore);
}

void LeaderBoardAchievements::Awake() {
    // A duplicate services object is on its way out: the live component stays in charge.
    if (gameObject()->isDestroying()) {
        return;
    }
    Instance = this;
    Engine::Current().DontDestroyOnLoad(gameObject());
}

void LeaderBoardAchievements::Start() {
    // Only the registered component starts the services, so a duplicate does not initialize them
    // again.
    if (GameServices* services = GameServices::Get(); services && Instance.get() == this) {
        services->Initialize();
    }
}

void LeaderBoardAchievements::OnEnable() {
    GameServices* services = GameServices::Get();
    // A nonzero id means the handlers are already attached; attaching them again would log each
    // result twice and lose the first ids.
    if (!services || signedInId_ != 0) {
        return;
    }
    signedInId_ =
        services->SignInSucceeded.Subscribe([] { Log::Info("User logged in successfully."); });
    signInFailedId_ = services->SignInFailed.Subscribe([] { Log::Info("User login failed."); });
}

void LeaderBoardAchievements::OnDisable() {
    GameServices* services = GameServices::Get();
    if (services && signedInId_ != 0) {
        services->SignInSucceeded.Unsubscribe(signedInId_);
        services->SignInFailed.Unsubscribe(signInFailedId_);
    }
    // Back to 0, so that the next OnEnable subscribes again.
    signedInId_ = signInFailedId_ = 0;
}

void LeaderBoardAchievements::SetScoreToLeaderBoard(int Score) {
    // Worked out anew for each score, overwriting what the field held: 10 gives 1, 11 and 20 give
    // 2, 21 gives 3.
    LBLevelWordNo = LevelWordNo <= kLastForestLevel ? 1 : LevelWordNo <= kLastDesertLevel ? 2 : 3;
    Log::Info("=====World Number : " + std::to_string(LevelWordNo) +
              "===== Score Submit :" + std::to_string(Score));
    switch (LBLevelWordNo) {
        case 1:
            Log::Info("Forest LeaderBoard");
            SubmitScoreToLeaderBoard(kForest, Score);
            break;
        case 2:
            Log::Info("Desert LeaderBoard");
            SubmitScoreToLeaderBoard(kDesert, Score);
            break;
        default:
            Log::Info("Lava LeaderBoard");
            SubmitScoreToLeaderBoard(kLava, Score);
            break;
    }
}

// LevelKey does double duty as the key of the stored best and the id of the leaderboard, so
// renaming a board also abandons its local record.
void LeaderBoardAchievements::SubmitScoreToLeaderBoard(const std::string& LevelKey, int score) {
    PersistentStore& store = PersistentStore::Instance();
    // A tie is no new best: with 500 stored, 500 is turned away and 501 accepted. HasKey lets a
    // first score of 0 count, which the default of 0 would otherwise reject.
    if (store.HasKey(LevelKey) && store.GetInt(LevelKey, 0) >= score) {
        Log::Info("NO Player HighScore found");
        return;
    }
    // Saved before the services are looked up, so the best is kept even where there are none.
    store.SetInt(LevelKey, score);
    Log::Info("Level :" + LevelKey +
              "New HighScore Submitted To Leaderboard : " + std::to_string(score));
    if (GameServices* services = GameServices::Get()) {
        services->ReportScore(score, LevelKey);
    }
}

void LeaderBoardAchievements::UnlockAchievements() {
    for (const Badge& b : kBadges) {
        // The match is exact: level 11 unlocks a badge, level 12 nothing. No record of earlier
        // unlocks is kept here, so calling this again on the same level sends the request again.
        if (b.level == LevelWordNo) {
            Log::Info(b.log);
            if (GameServices* services = GameServices::Get()) {
                services->UnlockAchievement(b.name);
            }
            return;
        }
    }
}

void LeaderBoardAchievements::ShowLeaderboard() {
    GameServices* services = GameServices::Get();
    if (!services) {
        return;
    }
    if (services->IsInitialized()) {
        services->ShowLeaderboardUI();
    } else {
        // Before initialization the call only starts it; the board does not open by itself
        // afterwards, so the player has to ask again.
        services->Initialize();
    }
}

void LeaderBoardAchievements::ShowAchievements() {
    GameServices* services = GameServices::Get();
    if (!services) {
        return;
    }
    if (services->IsInitialized()) {
        services->ShowAchievementsUI();
    } else {
        // As with the leaderboard, this call initializes and a later one opens the list.
        services->Initialize();
    }
}

void LeaderBoardAchievements::loadForestScore() {
    LoadBoard(kForest);
}

void LeaderBoardAchievements::loadDesertScore() {
    LoadBoard(kDesert);
}

void LeaderBoardAchievements::LoadBoard(const std::string& board) {
    GameServices* services = GameServices::Get();
    if (!services) {
        Log::Info("No score loaded.");
        return;
    }
    // The callback captures nothing, so a late answer does not depend on this component still
    // existing.
    services->LoadScores(board, [](const std::string& loaded,
                                   const std::vector<LeaderboardScore>* scores) {
        // A null list and an empty one are treated alike.
        if (!scores || scores->empty()) {
            Log::Info("No score loaded.");
            return;
        }
        Log::Info("Loaded " + std::to_string(scores->size()) + " from leadeboard " + loaded);
        for (const LeaderboardScore& s : *scores) {
            Log::Info("Score: " + std::to_string(s.value) + "; rank: " + std::to_string(s.rank));
        }
    });
}

DF_REGISTER_COMPONENT(LeaderBoardAchievements);

}  // namespace df

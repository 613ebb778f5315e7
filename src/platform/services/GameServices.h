#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/services/LeaderboardScore.h"

namespace df {

class GameServicesScreen;
class PersistentStore;

// The local game-services layer: sign-in, leaderboards and achievements with no outside
// service. The game names boards and achievements by its own names; the settings map each
// name to the service's id. What the service keeps (the local player's best score on each
// board, the unlocked achievements) lives in the persistent store, and its leaderboard and
// achievement screens are drawn in-game.
//
// Add one to the engine; the game finds it through Get(). Notifications and loaded scores
// arrive at the start of a later frame, on the unscaled clock.
class GameServices : public EngineSystem {
  public:
    enum class SignIn { Succeed, Fail };
    enum class TimeScope { Today, Week, AllTime };
    enum class UserScope { Global, FriendsOnly };

    struct Config {
        std::map<std::string, std::string> leaderboards;  // game name -> service id
        std::map<std::string, std::string> achievements;
        SignIn signIn = SignIn::Succeed;
        float signInSeconds = 0.5f;
        std::string playerName = "You";

        // From the settings "gameServices.*"; bad values are reported and skipped.
        static Config FromSettings(std::vector<std::string>* problems = nullptr);
    };

    // (board name, scores): scores is nullptr when nothing could be loaded.
    using ScoresLoaded =
        std::function<void(const std::string& board, const std::vector<LeaderboardScore>* scores)>;
    // (board name, the local player's score or nullptr).
    using ScoreLoaded =
        std::function<void(const std::string& board, const LeaderboardScore* score)>;

    // Store keys of what the service keeps, by service id.
    static inline const std::string kScoreKeyPrefix = "GameServices.Leaderboard.";
    static inline const std::string kAchievementKeyPrefix = "GameServices.Achievement.";

    GameServices();
    explicit GameServices(Config config);
    // Keeps its records in `store` instead of the process-wide one (tests).
    GameServices(Config config, PersistentStore& store);
    ~GameServices() override;

    // The current engine's, or nullptr.
    static GameServices* Get();

    Event<> SignInSucceeded;
    Event<> SignInFailed;

    // Starts signing in (once at a time); the outcome is one of the two events.
    void Initialize();
    bool IsInitialized() const { return signedIn_; }

    // Sent while signed out, a report or unlock is dropped (and logged), as the real service
    // would fail it.
    void ReportScore(std::int64_t score, const std::string& board);
    void UnlockAchievement(const std::string& achievement);
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    void LoadScores(const std::string& board, ScoresLoaded done);
    void LoadScores(const std::string& board, int fromRank, int count, TimeScope time,
                    UserScope users, ScoresLoaded done);
    void LoadLocalUserScore(const std::string& board, ScoreLoaded done);

    // What the service holds.
    std::optional<std::int64_t> BestScore(const std::string& board) const;
    bool IsUnlocked(const std::string& achievement) const;
    const Config& config() const { return config_; }
    Config& config() { return config_; }
    // The leaderboard or achievements screen on display, or nullptr.
    const GameServicesScreen* screen() const { return screen_.get(); }
    void CloseScreen();

    void OnFrameStart() override;

  private:
    std::string LeaderboardId(const std::string& board) const;
    std::string AchievementId(const std::string& achievement) const;
    std::vector<LeaderboardScore> Rows(const std::string& board) const;
    void Later(std::function<void()> call);

    Config config_;
    PersistentStore* store_;
    bool signedIn_ = false;
    bool signingIn_ = false;
    float signInElapsed_ = 0;
    std::vector<std::function<void()>> later_;
    std::unique_ptr<GameServicesScreen> screen_;
};

}  // namespace df

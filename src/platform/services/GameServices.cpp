/*
 * Plays the part of an online leaderboard and achievement service, keeping scores and unlocks in a
 * PersistentStore. The settings map board and achievement names to ids, and the ids form the store
 * keys. Initialize starts a timed sign-in that OnFrameStart completes; until it succeeds, reports,
 * unlocks and the two screens are refused with a warning, and score loads deliver nullptr. Load
 * results go through Later, so a callback runs from OnFrameStart and not inside the call that
 * asked for it.
 */
#include "platform/services/GameServices.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/GameServicesScreen.h"
#include "platform/store/PersistentStore.h"

namespace df {
namespace {

constexpr const char* kServicesPlace = "gameServices.";

// A missing list, or one that is not an object, is passed over without a report. Within the object
// a bad entry is reported and skipped, and the others are still taken.
void ReadNames(const std::string& key, std::map<std::string, std::string>& out,
               std::vector<std::string>* problems) {
    const nlohmann::json* names = Settings::Find(kServicesPlace + key);
    if (!names || !names->is_object()) {
        return;
    }
    for (auto it = names->begin(); it != names->end(); ++it) {
        if (it->is_string() && !it->get<std::string>().empty()) {
            out[it.key()] = it->get<std::string>();
        } else if (problems) {
            problems->push_back(std::string(Settings::kFileName) + ": " + kServicesPlace + key +
                                "." + it.key() + ": expected a service id (a non-empty string)");
        }
    }
}

// The whole text must be a number that fits 64 bits: "120x", an empty string and an overflowing
// value all give nullopt.
std::optional<std::int64_t> ParseScore(const std::string& text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// For text shown or logged only. Lookups use the name untrimmed, so a trailing space in a settings
// key is part of the name.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

}  // namespace

GameServices::Config GameServices::Config::FromSettings(std::vector<std::string>* problems) {
    Config c;
    ReadNames("leaderboards", c.leaderboards, problems);
    ReadNames("achievements", c.achievements, problems);
    const std::string signIn =
        Settings::GetString(std::string(kServicesPlace) + "signIn", "succeed");
    if (signIn == "fail") {
        c.signIn = SignIn::Fail;
    } else if (signIn != "succeed" && problems) {
        problems->push_back(std::string(Settings::kFileName) + ": " + kServicesPlace +
                            "signIn: \"" + signIn +
                            "\" is not one of succeed, fail (succeed is used)");
    }
    // A negative time is raised to 0 without a report; sign-in then ends at the first frame after
    // Initialize.
    c.signInSeconds = std::max(
        0.0f, Settings::GetFloat(std::string(kServicesPlace) + "signInSeconds", c.signInSeconds));
    c.playerName = Settings::GetString(std::string(kServicesPlace) + "playerName", c.playerName);
    return c;
}

GameServices::GameServices() : store_(&PersistentStore::Instance()) {}

GameServices::GameServices(Config config)
    : config_(std::move(config)), store_(&PersistentStore::Instance()) {}

// The caller's store is used in place, not copied, so it must outlive this object.
GameServices::GameServices(Config config, PersistentStore& store)
    : config_(std::move(config)), store_(&store) {}

GameServices::~GameServices() = default;

GameServices* GameServices::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<GameServices>() : nullptr;
}

void GameServices::Initialize() {
    // A second call neither restarts the timer nor raises the event again. After a failed sign-in
    // both flags are false, so calling Initialize once more is the way to retry.
    if (signedIn_ || signingIn_) {
        return;
    }
    signingIn_ = true;
    signInElapsed_ = 0;
}

void GameServices::Later(std::function<void()> call) {
    later_.push_back(std::move(call));
}

void GameServices::OnFrameStart() {
    // Moved out first: a callback that asks for another load queues it for the next frame and
    // leaves the vector being walked unchanged.
    auto calls = std::move(later_);
    later_.clear();
    for (auto& call : calls) {
        call();
    }
    if (!signingIn_) {
        return;
    }
    // Unscaled time, so sign-in goes on while the game is paused by its time scale.
    signInElapsed_ += Engine::Current().unscaledDeltaTime();
    if (signInElapsed_ < config_.signInSeconds) {
        return;
    }
    // Cleared before the events, so a SignInFailed handler can call Initialize at once to try
    // again.
    signingIn_ = false;
    if (config_.signIn == SignIn::Succeed) {
        signedIn_ = true;
        SignInSucceeded.Raise();
    } else {
        SignInFailed.Raise();
    }
}

// An unknown board gives an empty id, which callers must test for before they build a store key.
std::string GameServices::LeaderboardId(const std::string& board) const {
    const auto it = config_.leaderboards.find(board);
    return it == config_.leaderboards.end() ? "" : it->second;
}

std::string GameServices::AchievementId(const std::string& achievement) const {
    const auto it = config_.achievements.find(achievement);
    return it == config_.achievements.end() ? "" : it->second;
}

void GameServices::ReportScore(std::int64_t score, const std::string& board) {
    const std::string id = LeaderboardId(board);
    if (id.empty()) {
        Log::Warning("game services: the settings give no leaderboard id for \"" + board +
                     "\"; the score is not sent");
        return;
    }
    if (!signedIn_) {
        Log::Warning("game services: not signed in; the score for \"" + board + "\" is not sent");
        return;
    }
    // A board keeps each player's best.
    const std::optional<std::int64_t> best = BestScore(board);
    // With 500 stored, a score of 400 leaves the store alone but is logged as sent all the same. A
    // stored text that is not a number counts as no best and is overwritten.
    if (!best || score > *best) {
        store_->SetString(kScoreKeyPrefix + id, std::to_string(score));
    }
    Log::Info("game services: score " + std::to_string(score) + " sent to \"" + board + "\"");
}

void GameServices::UnlockAchievement(const std::string& achievement) {
    const std::string id = AchievementId(achievement);
    if (id.empty()) {
        Log::Warning("game services: the settings give no achievement id for \"" + achievement +
                     "\"");
        return;
    }
    if (!signedIn_) {
        Log::Warning("game services: not signed in; \"" + achievement + "\" is not unlocked");
        return;
    }
    // Returning here keeps a repeated unlock from writing the store and logging again.
    if (IsUnlocked(achievement)) {
        return;
    }
    store_->SetInt(kAchievementKeyPrefix + id, 1);
    Log::Info("game services: achievement \"" + Trimmed(achievement) + "\" unlocked");
}

// Does not look at signedIn_; the methods that need a sign-in check it themselves. Two names
// mapped to the same id share one best score.
std::optional<std::int64_t> GameServices::BestScore(const std::string& board) const {
    const std::string id = LeaderboardId(board);
    if (id.empty() || !store_->HasKey(kScoreKeyPrefix + id)) {
        return std::nullopt;
    }
    return ParseScore(store_->GetString(kScoreKeyPrefix + id, ""));
}

bool GameServices::IsUnlocked(const std::string& achievement) const {
    const std::string id = AchievementId(achievement);
    return !id.empty() && store_->GetInt(kAchievementKeyPrefix + id, 0) == 1;
}

// Only the local player has scores here, so a board has one row at rank 1, or none.
std::vector<LeaderboardScore> GameServices::Rows(const std::string& board) const {
    std::vector<LeaderboardScore> rows;
    if (const auto best = BestScore(board)) {
        rows.push_back({*best, 1, config_.playerName});
    }
    return rows;
}

void GameServices::ShowLeaderboardUI() {
    if (!signedIn_) {
        Log::Warning("game services: not signed in; no leaderboard to show");
        return;
    }
    std::vector<GameServicesScreen::Row> rows;
    for (const auto& [name, id] : config_.leaderboards) {
        const auto best = BestScore(name);
        // A board without a score still gets a line, with "-" in place of the player and score.
        rows.push_back({name, best ? config_.playerName + "  " + std::to_string(*best) : "-"});
    }
    // The new screen is built before the assignment destroys the one it replaces, so for a moment
    // both exist.
    screen_ = std::make_unique<GameServicesScreen>("Leaderboards", rows);
}

void GameServices::ShowAchievementsUI() {
    if (!signedIn_) {
        Log::Warning("game services: not signed in; no achievements to show");
        return;
    }
    std::vector<GameServicesScreen::Row> rows;
    for (const auto& [name, id] : config_.achievements) {
        // The untrimmed name goes to IsUnlocked, since that is the key the id is found by.
        rows.push_back({Trimmed(name), IsUnlocked(name) ? "Unlocked" : "Locked"});
    }
    screen_ = std::make_unique<GameServicesScreen>("Achievements", rows);
}

void GameServices::CloseScreen() {
    screen_.reset();
}

void GameServices::LoadScores(const std::string& board, ScoresLoaded done) {
    LoadScores(board, 1, 25, TimeScope::AllTime, UserScope::Global, std::move(done));
}

void GameServices::LoadScores(const std::string& board, int fromRank, int count, TimeScope /*time*/,
                              UserScope /*users*/, ScoresLoaded done) {
    if (!done) {
        return;
    }
    if (!signedIn_ || LeaderboardId(board).empty()) {
        // nullptr tells the callback that the board could not be asked; an empty list, as below,
        // means no score in the range.
        Later([board, done] { done(board, nullptr); });
        return;
    }
    std::vector<LeaderboardScore> rows;
    for (const LeaderboardScore& s : Rows(board)) {
        // fromRank 1 with count 25 takes ranks 1 to 25. A negative count is treated as 0 and
        // matches nothing, and fromRank 2 already leaves out the one local row.
        if (s.rank >= fromRank && s.rank < fromRank + std::max(count, 0)) {
            rows.push_back(s);
        }
    }
    // The rows are copied into the lambda, as the local vector is gone when it runs. The pointer
    // is good only during the callback, and a score reported in the meantime is not in the list.
    Later([board, done, rows] { done(board, &rows); });
}

void GameServices::LoadLocalUserScore(const std::string& board, ScoreLoaded done) {
    if (!done) {
        return;
    }
    const std::vector<LeaderboardScore> rows =
        signedIn_ ? Rows(board) : std::vector<LeaderboardScore>{};
    // Not signed in, unknown board and no score yet all arrive as nullptr. As in LoadScores, the
    // callback must copy the score if it wants to keep it.
    Later([board, done, rows] { done(board, rows.empty() ? nullptr : &rows.front()); });
}

}  // namespace df

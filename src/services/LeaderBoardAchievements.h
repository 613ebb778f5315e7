#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

// The game's one door to the per-world leaderboards and the four achievements. It lives for
// the whole run; the level buttons of the map set LevelWordNo, the level-end panels report
// scores and unlock achievements, the home screen opens the service's screens.
class LeaderBoardAchievements : public Component {
  public:
    static inline Ref<LeaderBoardAchievements> Instance;

    // Board names; the device keeps the best score sent to each under the same key.
    static inline const std::string kForest = "Forest";
    static inline const std::string kDesert = "Desert";
    static inline const std::string kLava = "Lava";

    int LevelWordNo = 0;
    int LBLevelWordNo = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void SetScoreToLeaderBoard(int Score);
    // Sends `score` to board `LevelKey` only when it beats the best kept on the device.
    void SubmitScoreToLeaderBoard(const std::string& LevelKey, int score);
    void UnlockAchievements();
    void ShowLeaderboard();
    void ShowAchievements();
    void loadForestScore();
    void loadDesertScore();

    static void Reflect(Reflector<LeaderBoardAchievements>& r);

  private:
    void LoadBoard(const std::string& board);
    int signedInId_ = 0;
    int signInFailedId_ = 0;
};

}  // namespace df

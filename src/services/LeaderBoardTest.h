#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

// A diagnostic twin of LeaderBoardAchievements for trying the game services by hand: it
// signs in, opens the leaderboards and logs the "Forest" scores. Nothing in the game calls it.
class LeaderBoardTest : public Component {
  public:
    static inline Ref<LeaderBoardTest> Instance;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void ShowLeaderboard();
    void loadForestScore();

    static void Reflect(Reflector<LeaderBoardTest>& r);

  private:
    int signedInId_ = 0;
    int signInFailedId_ = 0;
};

}  // namespace df

/*
 * Shows the final score and submits it to the leaderboard as soon as the panel starts, and hands a
 * retry to GameManager.
 */
#include "ui/Menu_Gameover.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/LeaderBoardAchievements.h"
#include "session/GameManager.h"

namespace df {

void Menu_Gameover::Reflect(Reflector<Menu_Gameover>& r) {
    r.Field("Score", &Menu_Gameover::Score);
    r.Operation("TryAgain", &Menu_Gameover::TryAgain);
}

void Menu_Gameover::Start() {
    if (LeaderBoardAchievements::Instance && GameManager::Instance) {
        LeaderBoardAchievements::Instance->SetScoreToLeaderBoard(
            GameManager::Instance->PlayerScore);
    }
    // Checked apart from the leaderboard, so the score still shows when that service is absent.
    if (Score && GameManager::Instance) {
        Score->SetText(std::to_string(GameManager::Instance->PlayerScore));
    }
}

// Reached by its registered name, so renaming it means changing Reflect too.
void Menu_Gameover::TryAgain() {
    if (GameManager::Instance) {
        GameManager::Instance->ResetLevel();
    }
}

DF_REGISTER_COMPONENT(Menu_Gameover);

}  // namespace df

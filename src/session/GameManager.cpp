#include "session/GameManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/Player.h"

namespace df {

void GameManager::Reflect(Reflector<GameManager>& r) {
    r.Field("playerLayer", &GameManager::playerLayer);
    r.Field("groundLayer", &GameManager::groundLayer);
    r.Field("playGameMusic", &GameManager::playGameMusic);
    r.Field("continueCoinCost", &GameManager::continueCoinCost);
    r.Field("hideGUI", &GameManager::hideGUI);
    r.Operation("StartGame", &GameManager::StartGame);
    r.Operation("GameOver", &GameManager::GameOver);
}

void GameManager::Awake() {
    Instance = this;
    state_ = GameState::Menu;
    Player = Engine::Current().FindObjectOfType<df::Player>();
    // The equipped character replaces the placed hero once the character holder exists.
    if (Player) {
        if (GameObject* start = GameObject::FindWithTag("StartPoint")) {
            Player->transform()->SetPosition(start->transform().position());
        }
    }
}

void GameManager::Start() {
    PlayerScore = 0;
    if (Player) {
        currentCheckpoint = Player->transform()->position();
    }
}

void GameManager::StartGame() {
    state_ = GameState::Playing;
    Broadcast([](IListener& l) { l.IPlay(); });
}

void GameManager::GameOver(bool forceGameOver) {
    if (state_ == GameState::Dead) {
        return;
    }
    Log::Info(std::string("game over") + (forceGameOver ? " (forced)" : ""));
    state_ = GameState::Dead;
    Broadcast([](IListener& l) { l.IGameOver(); });
}

DF_REGISTER_COMPONENT(GameManager);

}  // namespace df

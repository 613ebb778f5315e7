#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "session/GameState.h"

namespace df {

class Player;

// Runs one level: its state, the hero, the respawn point and the score, and the level events.
class GameManager : public Component {
public:
    static inline Ref<GameManager> Instance;

    LayerMask playerLayer;
    LayerMask groundLayer;
    bool playGameMusic = true;
    int continueCoinCost = 50;
    int PlayerScore = 0;
    Vector2 currentCheckpoint;
    bool hideGUI = false;
    Ref<df::Player> Player;

    GameState State() const { return state_; }
    void SetState(GameState s) { state_ = s; }

    void Awake() override;
    void Start() override;

    void StartGame();
    void GameOver(bool forceGameOver);
    void SaveCheckPoint(Vector2 newCheckpoint) { currentCheckpoint = newCheckpoint; }
    void AddScore(int amount) { PlayerScore += amount; }

    // Calls one level event on every listening component of every active object.
    template <class Fn>
    static void Broadcast(Fn&& event);

    static void Reflect(Reflector<GameManager>& r);

private:
    GameState state_ = GameState::Menu;
};

}  // namespace df

#include "platform/core/Engine.h"
#include "session/IListener.h"

namespace df {
template <class Fn>
void GameManager::Broadcast(Fn&& event) {
    for (IListener* l : Engine::Current().FindObjectsOfType<IListener>()) {
        event(*l);
    }
}
}  // namespace df

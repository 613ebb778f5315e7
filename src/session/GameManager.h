#pragma once

#include <string>
#include <vector>

#include "common/GameState.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

namespace df {

class IHero;
class Player;

// Runs one level: its state, the hero, the respawn point, the score and the key, the level
// events, deaths with the save-me decision, continues, the finish and the debug keys.
class GameManager : public Component {
  public:
    static inline Ref<GameManager> Instance;
    static constexpr int kMaxPaidContinues = 3;
    static constexpr float kContinueDelay = 1.5f;

    LayerMask playerLayer;
    LayerMask groundLayer;
    bool playGameMusic = true;
    // Level music, one entry for every ten levels; the last one plays on beyond them.
    std::vector<AudioClipPtr> backgroundMusics;
    int continueCoinCost = 50;
    int PlayerScore = 0;
    Vector2 currentCheckpoint;
    bool hideGUI = false;
    Ref<df::Player> Player;

    // The folders above the session listen here: the key display (true on a pick-up, false
    // when a gate uses it) and the hero's input, which lets go of every held move.
    static inline Event<bool> keyChangedEvent;
    static inline Event<> stopMoveEvent;

    // The running level's hero, or null outside a level.
    static df::Player* HeroOrNull() { return Instance ? Instance->Player.get() : nullptr; }

    GameState State() const { return state_; }
    void SetState(GameState s) { state_ = s; }
    bool isHasKey() const { return hasKey_; }
    // Tells the key display (above the session) first, then keeps the flag.
    void SetIsHasKey(bool has);

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartGame();
    void GameOver(bool forceGameOver);
    void Continue();
    bool canBeSave() const;
    void GameFinish(int delay);
    void FinishGame();
    void UnlockLevel();
    void ResetLevel();
    void AddScore(int Amount);
    void AddBullet(int addbullet);
    void SaveCheckPoint(Vector2 newCheckpoint) { currentCheckpoint = newCheckpoint; }

    // Calls one level event on every listening component of every active object.
    template <class Fn>
    static void Broadcast(Fn&& event);

    static void Reflect(Reflector<GameManager>& r);

  private:
    // The hero's folder sits above the session: the session drives it through IHero.
    IHero* Hero() const;
    static Component* HeroComponent(IHero* hero);
    Routine ContinueCo();
    void CheckDebugKeys();

    GameState state_ = GameState::Menu;
    bool hasKey_ = false;
};

}  // namespace df

#include "common/IListener.h"
#include "platform/core/Engine.h"

namespace df {
template <class Fn>
void GameManager::Broadcast(Fn&& event) {
    for (IListener* l : Engine::Current().FindObjectsOfType<IListener>()) {
        event(*l);
    }
}
}  // namespace df

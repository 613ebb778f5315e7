/*
 * Drives a level through its states: Menu until StartGame, then Playing, Waiting while the save-me
 * offer is open, Dead after a final loss and Finish after a win. Awake settles which hero plays,
 * and Start takes that hero's position as the first checkpoint. A death enters through GameOver,
 * which ends the level or waits for Continue; a win enters through GameFinish, and FinishGame
 * follows after the delay and records the progress. Hero, menus and sound may each be absent, so
 * their use is guarded.
 */
#include "session/GameManager.h"

#include <algorithm>

#include "common/IHero.h"
#include "common/ILevelMenus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/PersistentStore.h"
#include "services/AdsManager.h"
#include "session/CharacterHolder.h"
#include "session/WorldUnlock.h"
#include "sound/SoundManager.h"
#include "values/DefaultValue.h"
#include "values/GameOptions.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
constexpr int kDebugLives = 999;
constexpr int kDebugCoins = 999999;
constexpr int kUnlockAllLevels = 9999;
constexpr int kLevelsPerMusic = 10;
constexpr float kGameOverVolume = 0.5f;
constexpr float kGameFinishVolume = 0.3f;
}  // namespace

void GameManager::Reflect(Reflector<GameManager>& r) {
    r.Field("playerLayer", &GameManager::playerLayer);
    r.Field("groundLayer", &GameManager::groundLayer);
    r.Field("playGameMusic", &GameManager::playGameMusic);
    r.Field("backgroundMusics", &GameManager::backgroundMusics);
    r.Field("continueCoinCost", &GameManager::continueCoinCost);
    r.Field("hideGUI", &GameManager::hideGUI);
    r.Operation("StartGame", &GameManager::StartGame);
    r.Operation("GameOver", &GameManager::GameOver);
    r.Operation("Continue", &GameManager::Continue);
    r.Operation("GameFinish", &GameManager::GameFinish);
    r.Operation("FinishGame", &GameManager::FinishGame);
    r.Operation("ResetLevel", &GameManager::ResetLevel);
}

void GameManager::Awake() {
    Instance = this;
    state_ = GameState::Menu;
    // This class does not fill Player itself; JoinLevel below hands the manager to the hero, and
    // Hero() depends on Player being set.
    Player = nullptr;
    IHero* hero = Engine::Current().FindObjectOfType<IHero>();
    // The equipped character takes the placed hero's place.
    const CharacterHolder* holder = CharacterHolder::Instance.get();
    if (hero && holder && holder->CharacterPicked) {
        GameObject* placed = HeroComponent(hero)->gameObject();
        // The copy takes the placed hero's position and rotation, so it has to be made before that
        // object is destroyed.
        GameObject* picked =
            Engine::Current().Instantiate(*holder->CharacterPicked, placed->transform().position(),
                                          placed->transform().rotation());
        Engine::Current().Destroy(placed);
        hero = picked->GetComponent<IHero>();
    }
    // Checked again because the picked character may have no IHero component; it then joins
    // nothing and is not moved.
    if (hero) {
        hero->JoinLevel(*this);
        // A StartPoint in the scene overrides the position at which the hero was placed.
        if (GameObject* start = GameObject::FindWithTag("StartPoint")) {
            HeroComponent(hero)->transform()->SetPosition(start->transform().position());
        }
    }
}

IHero* GameManager::Hero() const {
    // Player is only forward-declared here, so the interface is looked up at run time; a null
    // object, or one without IHero, gives null.
    return dynamic_cast<IHero*>(Player.object());
}

Component* GameManager::HeroComponent(IHero* hero) {
    // Callers use the result unchecked, so whatever implements IHero must also be a Component.
    return dynamic_cast<Component*>(hero);
}

void GameManager::Start() {
    PlayerScore = 0;
    // The game-speed assist: every level runs at it; pauses and the ways out use 0 and 1.
    Time::SetTimeScale(GameOptions::TimeScale());
    if (IHero* hero = Hero()) {
        // Continues return the hero here until SaveCheckPoint replaces it.
        currentCheckpoint = HeroComponent(hero)->transform()->position();
    }
    if (SoundManager::Instance) {
        SoundManager::PlaySfx(SoundManager::Instance->beginSoundInMainMenu);
    }
}

void GameManager::SetIsHasKey(bool has) {
    // A handler that asks isHasKey() during this event still gets the old value.
    keyChangedEvent.Raise(has);
    hasKey_ = has;
}

void GameManager::AddScore(int Amount) {
    PlayerScore = GlobalValue::SaturatingAdd(PlayerScore, Amount);
}

void GameManager::StartGame() {
    // Set before the broadcast, so listeners that read State() in IPlay already see Playing.
    state_ = GameState::Playing;
    Broadcast([](IListener& l) { l.IPlay(); });
    if (playGameMusic && SoundManager::Instance && !backgroundMusics.empty()) {
        // Caps the choice for late levels: with three tracks, level 11 gives 10 / 10 = 1, while
        // level 45 gives 44 / 10 = 4 and is held at 2.
        const int last = static_cast<int>(backgroundMusics.size()) - 1;
        // Levels 1-10 are the first world's, its boss level too; level -1 (a scene opened on its
        // own) and lower, malformed numbers get the first music instead of reading before the list.
        const int pick = std::clamp((GlobalValue::levelPlaying - 1) / kLevelsPerMusic, 0, last);
        SoundManager::Instance->musicsGame = backgroundMusics[static_cast<size_t>(pick)];
    }
    SoundManager::PlayGameMusic();
}

bool GameManager::canBeSave() const {
    // Either way of paying is enough: with the default cost, 50 saved coins or a ready rewarded
    // ad.
    return GlobalValue::SavedCoins() >= continueCoinCost ||
           (AdsManager::Instance && AdsManager::Instance->isRewardedAdReady());
}

void GameManager::GameOver(bool forceGameOver) {
    if (state_ == GameState::Dead) {
        return;
    }
    // A call that comes while Waiting belongs to a death already handled, such as a forced one
    // that ends the offer, so it asks for no second ad.
    if (state_ != GameState::Waiting && AdsManager::Instance) {
        AdsManager::Instance->ShowNormalAd(GameState::Dead);
    }
    const bool canSave = canBeSave();
    Log::Info(std::string("GameOver: forceGameOver=") + (forceGameOver ? "true" : "false") +
              " canBeSave=" + (canSave ? "true" : "false"));
    ILevelMenus* menus = ILevelMenus::current.get();
    // Without menus there is no count of paid continues, so that limit cannot end the level.
    const int paidContinues = menus ? menus->PaidContinues() : 0;
    // One of the three conditions is enough to make the death final; a count of 3 paid continues
    // already closes the offer.
    if (forceGameOver || !canSave || paidContinues >= kMaxPaidContinues) {
        Broadcast([](IListener& l) { l.IGameOver(); });
        stopMoveEvent.Raise();
        state_ = GameState::Dead;
        if (menus) {
            menus->GameOver();
        }
        if (SoundManager::Instance) {
            SoundManager::PlaySfx(SoundManager::Instance->soundGameover, kGameOverVolume);
        }
        SoundManager::PauseMusic(true);
        return;
    }
    // While the offer is open, a further unforced call that could still be saved changes nothing,
    // so the hero is not killed twice.
    if (state_ != GameState::Waiting) {
        // The input lets go while play still runs: it ignores every command once the state
        // has left Playing, and a held move would carry on after the continue.
        stopMoveEvent.Raise();
        state_ = GameState::Waiting;
        if (IHero* hero = Hero()) {
            hero->Kill();
        }
        if (menus) {
            menus->TurnGUI(false);
        }
        SoundManager::PauseMusic(true);
        if (menus) {
            menus->OpenSaveMe(true);
        }
    }
}

void GameManager::Continue() {
    StartRoutine(ContinueCo());
}

// The hero is back at the checkpoint at once, but the state stays Waiting for the 1.5 seconds of
// kContinueDelay. A GameOver in that gap therefore opens no new offer, though it can still end the
// level.
Routine GameManager::ContinueCo() {
    Broadcast([](IListener& l) { l.IOnRespawn(); });
    if (ILevelMenus::current) {
        ILevelMenus::current->OpenSaveMe(false);
    }
    if (IHero* hero = Hero()) {
        hero->RespawnAt(currentCheckpoint);
    }
    co_await WaitForSeconds(kContinueDelay);
    state_ = GameState::Playing;
    if (ILevelMenus::current) {
        ILevelMenus::current->TurnGUI(true);
    }
    SoundManager::PauseMusic(false);
}

void GameManager::GameFinish(int delay) {
    // A repeated call must not send ISuccess or schedule FinishGame again.
    if (state_ == GameState::Finish) {
        return;
    }
    state_ = GameState::Finish;
    Broadcast([](IListener& l) { l.ISuccess(); });
    Invoke("FinishGame", &GameManager::FinishGame, static_cast<float>(delay));
}

void GameManager::FinishGame() {
    if (IHero* hero = Hero()) {
        hero->GameFinish();
    }
    if (ILevelMenus::current) {
        ILevelMenus::current->Gamefinish();
    }
    UnlockLevel();
    SoundManager::PauseMusic(true);
    if (SoundManager::Instance) {
        SoundManager::PlaySfx(SoundManager::Instance->soundGamefinish, kGameFinishVolume);
    }
}

void GameManager::UnlockLevel() {
    // Only a win on the highest open level moves the limit: with 5 open, winning 5 opens 6 and
    // replaying 3 leaves it alone.
    if (GlobalValue::levelPlaying == GlobalValue::LevelHighest()) {
        GlobalValue::SetLevelHighest(GlobalValue::LevelHighest() + 1);
        Log::Warning("Unlock new level");
    }
    // Runs after replayed levels too, not just after a new unlock.
    WorldUnlock::AfterWin(GlobalValue::levelPlaying);
}

void GameManager::ResetLevel() {
    // The menus do the restart when there are any; otherwise the active scene is loaded again
    // directly.
    if (ILevelMenus::current) {
        ILevelMenus::current->RestartGame();
    } else {
        SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    }
}

void GameManager::AddBullet(int addbullet) {
    // With this default set, the stored bullet count is left untouched.
    if (DefaultValue::Instance && DefaultValue::Instance->defaultBulletMax) {
        Log::Warning("NO LIMIT BULLET");
        return;
    }
    GlobalValue::SetBullets(GlobalValue::SaturatingAdd(GlobalValue::Bullets(), addbullet));
}

void GameManager::Update() {
    CheckDebugKeys();
}

void GameManager::CheckDebugKeys() {
    // Every debug key below works only while Left Ctrl is held.
    if (!Input::GetKey("Left Ctrl")) {
        return;
    }
    const bool shift = Input::GetKey("Left Shift");
    if (Input::GetKeyDown("R")) {
        SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
        if (shift) {
            PersistentStore::Instance().DeleteAll();
            SceneManager::LoadScene(0);
        }
    }
    if (Input::GetKeyDown("L")) {
        GlobalValue::AddSaveLives(kDebugLives);
    }
    if (Input::GetKeyDown("G")) {
        GlobalValue::AddSavedCoins(kDebugCoins);
    }
    if (Input::GetKeyDown("F")) {
        // Goes straight to the finish, without the Finish state, the ISuccess event or the delay
        // of GameFinish.
        FinishGame();
    }
    if (Input::GetKeyDown("U")) {
        // The world reached and the highest level are separate values, so both are raised before
        // the scene loads.
        PersistentStore::Instance().SetInt(GlobalValue::WorldReached, GlobalValue::kUnlimited);
        GlobalValue::SetLevelHighest(kUnlockAllLevels);
        SceneManager::LoadSceneAsync(1);
    }
}

DF_REGISTER_COMPONENT(GameManager);

}  // namespace df

/*
 * Runs a level scene on timers: Start schedules the move out of the Menu state, and Update watches
 * for the finish and schedules the next load. GlobalValue::levelPlaying carries the chosen level
 * across the scene load. The strings given to Invoke match the operation names registered in
 * Reflect.
 */
#include "session/LevelAutoStart.h"

#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "session/GameManager.h"
#include "session/GlobalValue.h"
#include "session/LevelManager.h"

namespace df {

void LevelAutoStart::Reflect(Reflector<LevelAutoStart>& r) {
    r.Field("delay", &LevelAutoStart::delay);
    r.Field("nextLevelDelay", &LevelAutoStart::nextLevelDelay);
    r.Operation("Begin", &LevelAutoStart::Begin);
    r.Operation("NextLevel", &LevelAutoStart::NextLevel);
}

void LevelAutoStart::Start() {
    Invoke("Begin", delay);
}

void LevelAutoStart::Begin() {
    // The state is checked when the delay ends, so a game that has left Menu by then is not
    // started again.
    if (GameManager::Instance && GameManager::Instance->State() == GameState::Menu) {
        GameManager::Instance->StartGame();
    }
}

void LevelAutoStart::Update() {
    // The finished state can last many frames; without the latch each one would schedule another
    // NextLevel.
    if (!leaving_ && GameManager::Instance && GameManager::Instance->isFinished()) {
        leaving_ = true;
        Invoke("NextLevel", nextLevelDelay);
    }
}

void LevelAutoStart::NextLevel() {
    // After level 4 this looks for map 5; when that file is missing, levelPlaying stays 4 and the
    // same level loads again.
    const int next = GlobalValue::levelPlaying + 1;
    if (!Resources::Resolve(LevelManager::kLevelMapPath + std::to_string(next), {".tmj"}).empty()) {
        GlobalValue::levelPlaying = next;
    }
    SceneManager::LoadScene("Playing");
}

DF_REGISTER_COMPONENT(LevelAutoStart);

}  // namespace df

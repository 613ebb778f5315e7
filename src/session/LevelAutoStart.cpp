#include "session/LevelAutoStart.h"

#include "session/GameManager.h"

namespace df {

void LevelAutoStart::Reflect(Reflector<LevelAutoStart>& r) {
    r.Field("delay", &LevelAutoStart::delay);
    r.Operation("Begin", &LevelAutoStart::Begin);
}

void LevelAutoStart::Start() {
    Invoke("Begin", delay);
}

void LevelAutoStart::Begin() {
    if (GameManager::Instance && GameManager::Instance->State() == GameState::Menu) {
        GameManager::Instance->StartGame();
    }
}

DF_REGISTER_COMPONENT(LevelAutoStart);

}  // namespace df

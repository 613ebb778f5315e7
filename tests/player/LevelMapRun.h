#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/SessionLaunch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/UISystem.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "session/LevelManager.h"
#include "values/GlobalValue.h"

namespace df::test {

// The small Tiled maps of tests/player/maps, entered as `--map` enters a map: the shipped
// level scene with the shipped hero, the map's tile terrain built by the placer and its
// objects placed from the shipped templates.
class LevelMapRun : public ::testing::Test {
  protected:
    static constexpr float kFrame = Engine::kFrameTime;

    LevelMapRun() {
        engine.AddSystem(std::make_unique<InputSystem>(InputSettings{}));
        engine.AddSystem(std::make_unique<ui::UISystem>());
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
    }
    ~LevelMapRun() override {
        LevelManager::SetMapOverride("");
        PersistentStore::Instance().DeleteAll();
    }

    // Loads the level scene on `map` (a file name in tests/player/maps, without ".tmj").
    // The level waits on its start screen until Play().
    void Enter(const std::string& map) {
        std::string error;
        const std::string file =
            std::string(DARTFALL_TEST_FIXTURES) + "/player/maps/" + map + ".tmj";
        ASSERT_TRUE(SessionLaunch::EnterMap(file, error)) << error;
        ASSERT_NE(GameManager::Instance.get(), nullptr);
        ASSERT_NE(Hero(), nullptr);
    }

    // What the start screen's button does.
    static void Play() { GameManager::Instance->StartGame(); }

    static Player* Hero() { return GameManager::HeroOrNull(); }
    static Vector2 Feet(const Player* hero) {
        const Vector3 p = hero->transform()->position();
        return {p.x, p.y};
    }
    static GameState State() { return GameManager::Instance->State(); }

    // The first placed object carrying a T.
    template <class T>
    T* Placed() {
        return engine.FindObjectOfType<T>();
    }

    void Run(float seconds) { engine.Run(static_cast<int>(seconds / kFrame + 0.5f)); }

    Engine engine;
};

}  // namespace df::test

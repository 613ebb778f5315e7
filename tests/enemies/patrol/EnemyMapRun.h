#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ShippedTemplate.h"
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

// The small maps of tests/enemies/patrol/maps entered as `--map` enters a map (the shipped
// level scene, hero and pool, tile terrain built by the placer), with shipped enemy
// templates placed on them. Both have walls whose inner faces are at x = 1 and x = 39.
// "walled_floor": one floor, its top at y = 2. "ledge_floor": a raised floor at y = 2 from
// x = 10 to x = 20 with ledges at both ends, a lower floor at y = 1 on either side.
class EnemyMapRun : public ::testing::Test {
  protected:
    static constexpr float kFrame = Engine::kFrameTime;
    static constexpr float kFloor = 2;

    EnemyMapRun() {
        engine.AddSystem(std::make_unique<InputSystem>(InputSettings{}));
        engine.AddSystem(std::make_unique<ui::UISystem>());
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
    }
    ~EnemyMapRun() override {
        LevelManager::SetMapOverride("");
        PersistentStore::Instance().DeleteAll();
    }

    // Enters `map` with the hero's feet at `heroAt`, and lets the level settle for a frame.
    void Enter(const std::string& map, Vector2 heroAt) {
        std::string error;
        const std::string file =
            std::string(DARTFALL_TEST_FIXTURES) + "/enemies/patrol/maps/" + map + ".tmj";
        ASSERT_TRUE(SessionLaunch::EnterMap(file, error)) << error;
        engine.Step();
        ASSERT_NE(Hero(), nullptr);
        PutHero(heroAt);
    }
    // What the start screen's button does.
    static void Play() { GameManager::Instance->StartGame(); }

    // A shipped enemy template placed with its feet at `at`; `configure` changes its
    // component before its first frame, as a placed object's overrides would.
    template <class T>
    T* Place(const std::string& name, Vector2 at, const std::function<void(T&)>& configure = {}) {
        GameObject* o = PlaceShippedTemplate("templates/enemies/" + name, at);
        T* enemy = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(enemy, nullptr) << name;
        if (enemy && configure) {
            configure(*enemy);
        }
        return enemy;
    }

    static Player* Hero() { return GameManager::HeroOrNull(); }
    static void PutHero(Vector2 at) { Hero()->transform()->SetPosition({at.x, at.y, 0}); }
    static float X(const Component* c) { return c->transform()->position().x; }
    static float Y(const Component* c) { return c->transform()->position().y; }

    // Steps until `done` holds, at most `seconds`; the frames taken, or -1.
    int StepUntil(const std::function<bool()>& done, float seconds) {
        const int limit = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 1; i <= limit; ++i) {
            engine.Step();
            if (done()) {
                return i;
            }
        }
        return -1;
    }
    void Run(float seconds) { engine.Run(static_cast<int>(seconds / kFrame + 0.5f)); }

    Engine engine;
};

}  // namespace df::test

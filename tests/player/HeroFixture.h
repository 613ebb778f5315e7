#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/store/PersistentStore.h"
#include "player/Player.h"

namespace df::test {

// A world with keyboard injection, a clean store and the shipped first hero: its box is 0.5
// wide above its feet, with wall probes and a controller on the ground and the platforms.
class HeroTest : public ::testing::Test {
  protected:
    static constexpr float kHalfWidth = 0.25f;
    static constexpr float kFrame = Engine::kFrameTime;

    HeroTest() {
        engine.AddSystem(std::make_unique<InputSystem>(InputSettings{}));
        PersistentStore::Instance().DeleteAll();
    }
    ~HeroTest() override { PersistentStore::Instance().DeleteAll(); }

    // The hero with its feet at `feet`, configured before it starts, started and playing.
    Player* MakeHero(Vector2 feet, const std::function<void(Player&)>& configure = {}) {
        Player* hero = ShippedHero<Player>(feet);
        if (!hero) {
            return nullptr;
        }
        if (configure) {
            configure(*hero);
        }
        engine.Step();
        hero->IPlay();
        return hero;
    }

    static Vector2 Feet(const Player* hero) {
        const Vector3 p = hero->transform()->position();
        return {p.x, p.y};
    }
    static InputSystem& Keys() { return *InputSystem::Get(); }

    // Steps until `done` holds, at most `limit` frames; returns the frames taken, or -1.
    int StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine.Step();
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    Engine engine;
};

}  // namespace df::test

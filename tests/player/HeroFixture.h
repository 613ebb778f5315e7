#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/store/PersistentStore.h"
#include "player/Player.h"

namespace df::test {

// A world with keyboard injection, a clean store and a hero built the way the hero templates
// are: a 0.5 x 0.8 box above its feet, a controller on the ground and the platforms, and wall
// probes at 0.65 and 0.12 above the feet.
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
        GameObject* o = GameObject::Create("Hero");
        o->SetLayer(Layer("Player"));
        o->SetTag("Player");
        o->transform().SetPosition({feet.x, feet.y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({2 * kHalfWidth, 0.8f});
        box->SetOffset({0, 0.4f});
        o->AddComponent<Controller2D>()->collisionMask =
            LayerMask::GetMask(std::vector<std::string>{"Ground", "Platform"});
        auto* hero = o->AddComponent<Player>();
        hero->wallLayer = LayerMask::GetMask("Ground");
        hero->allowSlideWall = true;
        hero->checkWallUp = Probe(o, "CheckWallUp", 0.65f);
        hero->checkWallDown = Probe(o, "CheckWallDown", 0.12f);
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

  private:
    static GameObject* Probe(GameObject* hero, const std::string& name, float height) {
        GameObject* p = GameObject::Create(name);
        p->transform().SetParent(&hero->transform(), false);
        p->transform().SetLocalPosition({0, height, 0});
        return p;
    }
};

}  // namespace df::test

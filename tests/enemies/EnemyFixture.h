#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/Enemy.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SmartEnemyGrounded.h"
#include "movement/Controller2D.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/store/PersistentStore.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "values/GlobalValue.h"

namespace df::test {

// A small level for enemies: a long floor of tiles with its top at y = 0, the shipped hero
// standing on it and a session manager in play. Grounded enemies are the shipped walker; the
// bare base class, which no template holds, gets the walker's body: a 0.7 x 0.8 box above the
// feet on the "Enemies" layer, a controller on the ground and platforms, and a look-ahead sensor
// at half height that looks for the "Player" layer.
class EnemyWorld : public ::testing::Test {
  protected:
    static constexpr float kFrame = Engine::kFrameTime;
    // The walker's width.
    static constexpr float kBox = 0.7f;

    EnemyWorld() {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
    }
    ~EnemyWorld() override { PersistentStore::Instance().DeleteAll(); }

    // Floor from x = left to x = right, top at y = 0.
    static GameObject* Floor(float left = -30, float right = 30) {
        return TileGround("Floor", left, right);
    }
    static GameObject* Wall(float x) { return TileGround("Wall", x, x + 1, 4, 4); }

    // The hero with its feet at `feet`; call before Begin() so the session manager finds it.
    Player* MakeHero(Vector2 feet) {
        hero = ShippedHero<Player>(feet);
        GameObject* start = GameObject::Create("Start");
        start->SetTag("StartPoint");
        start->transform().SetPosition({feet.x, feet.y, 0});
        return hero;
    }

    // The session manager, then one frame, then play (every listener hears IPlay).
    void Begin() {
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine.Step();
        gm->StartGame();
    }

    template <class T = SmartEnemyGrounded>
    T* MakeEnemy(Vector2 feet, const std::function<void(T&)>& configure = {},
                 bool facingLeft = false) {
        T* enemy = nullptr;
        if constexpr (std::is_base_of_v<SmartEnemyGrounded, T>) {
            enemy = ShippedEnemy<T>(feet, facingLeft);
        } else {
            enemy = BareEnemy<T>(feet, facingLeft);
        }
        if (enemy && configure) {
            configure(*enemy);
        }
        return enemy;
    }

    // Steps until `done` holds, at most `limit` frames; the frames taken, or -1.
    int StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine.Step();
            if (done()) {
                return i;
            }
        }
        return -1;
    }
    void StepSeconds(float seconds) { engine.Run(static_cast<int>(seconds / kFrame + 0.5f)); }

    static float X(const Component* c) { return c->transform()->position().x; }
    static float Y(const Component* c) { return c->transform()->position().y; }
    static Vector2 Feet(const Component* c) { return c->transform()->position(); }

  private:
    template <class T>
    static T* BareEnemy(Vector2 feet, bool facingLeft) {
        GameObject* o = GameObject::Create("Enemy");
        o->SetLayer(Layer("Enemies"));
        o->transform().SetPosition({feet.x, feet.y, 0});
        if (facingLeft) {
            o->transform().SetEulerAngles({0, 180, 0});
        }
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({kBox, 0.8f});
        box->SetOffset({0, 0.4f});
        auto* controller = o->AddComponent<Controller2D>();
        controller->collisionMask =
            LayerMask::GetMask(std::vector<std::string>{"Ground", "Platform"});
        GameObject* eye = GameObject::Create("CheckPoint");
        eye->transform().SetParent(&o->transform(), false);
        eye->transform().SetLocalPosition({0, 0.4f, 0});
        auto* sensor = o->AddComponent<CheckTargetHelper>();
        sensor->targetLayer = LayerMask::GetMask("Player");
        sensor->checkPoint = eye;
        sensor->width = 1;
        return o->AddComponent<T>();
    }

  protected:
    Engine engine;
    Player* hero = nullptr;
    GameManager* gm = nullptr;
};

}  // namespace df::test

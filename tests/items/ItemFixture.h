#pragma once

#include <memory>
#include <string>

#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "player/HeroFixture.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "values/GlobalValue.h"

namespace df::test {

// A floor of tiles at y = 0, the shipped hero standing on it at the origin and playing, a game
// manager that knows the hero, and a seeded random source.
class ItemTest : public HeroTest {
  protected:
    ItemTest() {
        Random::InitState(11);
        GlobalValue::ResetRunValues();
        TileGround("Floor", -30, 30);
        hero = MakeHero({0, 0});
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine.Step();
    }
    ~ItemTest() override { GlobalValue::ResetRunValues(); }

    // A trigger object on the "Item" layer at `at`.
    static GameObject* Pickup(const std::string& name, Vector2 at, float radius = 0.25f) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(Layer("Item"));
        o->transform().SetPosition({at.x, at.y, 0});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
        return o;
    }

    // A template owned by the test, for clones and pools.
    GameObject* Template(const std::string& name) {
        templates_.push_back(GameObject::CreateTemplate(name));
        return templates_.back().get();
    }

    // A pool holding `count` copies of `source`.
    void Pool(GameObject* source, int count) {
        auto* pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        pool->objectsToPreload = {source};
        pool->objectsToPreloadTimes = {count};
        engine.Step();
    }

    static int CountNamed(const std::string& name) {
        int n = 0;
        for (GameObject* o : Engine::Current().ActiveObjects()) {
            n += o->name() == name && !o->isDestroying() ? 1 : 0;
        }
        return n;
    }

    Player* hero = nullptr;
    GameManager* gm = nullptr;

  private:
    std::vector<std::unique_ptr<GameObject>> templates_;
};

}  // namespace df::test

#pragma once

#include <gtest/gtest.h>

#include "ShippedTemplate.h"
#include "enemies/EnemyFixture.h"
#include "enemies/bosses/BOSS_1.h"
#include "enemies/bosses/Boss1AttackOrder.h"
#include "platform/core/LayerMask.h"
#include "platform/input/InputSystem.h"

namespace df::test {

// The shipped Forest boss on a long floor, facing a hero to its right, in a level with the
// shipped object pool and a session manager that knows the hero's and the ground's layers.
class BossWorld : public EnemyWorld {
  protected:
    BossWorld() { engine.AddSystem(std::make_unique<InputSystem>(InputSettings{})); }

    void SetUpLevel(Vector2 heroFeet, Vector2 bossFeet = {0, 0}) {
        Floor(-40, 40);
        MakeShippedHero(heroFeet);
        ASSERT_NE(StartShippedLevelPool(), nullptr);
        Begin();
        gm->playerLayer = LayerMask::GetMask("Player");
        gm->groundLayer = LayerMask::GetMask(std::vector<std::string>{"Ground", "Platform"});
        GameObject* o = PlaceShippedTemplate("templates/enemies/bosses/Boss1", bossFeet);
        ASSERT_NE(o, nullptr);
        boss = o->GetComponent<BOSS_1>();
        order = o->GetComponent<Boss1AttackOrder>();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(order, nullptr);
        engine.Step();  // its first frame: points collected, health set
    }

    // The shipped hero, with its darts, standing at `feet`.
    void MakeShippedHero(Vector2 feet) {
        GameObject* o = PlaceShippedTemplate("templates/heroes/Hero1", feet);
        ASSERT_NE(o, nullptr);
        hero = o->GetComponent<Player>();
        GameObject* start = GameObject::Create("Start");
        start->SetTag("StartPoint");
        start->transform().SetPosition({feet.x, feet.y, 0});
    }

    // Only this attack, with no pause before it.
    void OnlyAttack(Attacks a) { order->attackOrders = {AttackOrder{0, 0, {a}}}; }

    BOSS_1* boss = nullptr;
    Boss1AttackOrder* order = nullptr;
};

}  // namespace df::test

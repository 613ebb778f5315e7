#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "enemies/projectiles/ChasingStone.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "player/Player.h"

namespace df::test {
namespace {

// Stones thrown from the origin at a hero standing still at (6, 0).
class ChasingStoneTest : public ::testing::Test {
  protected:
    ChasingStoneTest() : effect(GameObject::CreateTemplate("Puff")) {
        Random::InitState(1);
        hero = ShippedHero<Player>({6, 0});
        hero->Frozen(true);
        engine.Step();
    }

    ChasingStone* Throw(float yOffset, bool radar) {
        GameObject* o = GameObject::Create("Stone");
        auto* stone = o->AddComponent<ChasingStone>();
        stone->ExplosionFx = effect.get();
        stone->Init(yOffset, 0, radar);
        return stone;
    }
    static Vector2 At(const Component* c) {
        const Vector3 p = c->transform()->position();
        return {p.x, p.y};
    }

    Engine engine;
    std::unique_ptr<GameObject> effect;
    Player* hero = nullptr;
};

// The boss throws a fan: each stone aims at the hero shifted up or down by its offset.
TEST_F(ChasingStoneTest, AStoneFliesStraightAtTheHeroShiftedByItsOffset) {
    for (const float offset : {2.0f, 0.0f, -2.0f}) {
        ChasingStone* stone = Throw(offset, false);
        const Vector2 d = Vector2{6, offset}.normalized();
        EXPECT_NEAR(stone->direction.x, d.x, 1e-5f) << offset;
        EXPECT_NEAR(stone->direction.y, d.y, 1e-5f) << offset;
        engine.Run(60);
        EXPECT_GE(stone->speed, 2);
        EXPECT_LE(stone->speed, 3);
        const Vector2 p = At(stone);
        EXPECT_NEAR(p.magnitude(), stone->speed, 0.1f) << offset;  // one second of flight
        EXPECT_NEAR(p.y / p.x, offset / 6, 1e-3f) << offset;
        stone->gameObject()->SetActive(false);
    }
}

TEST_F(ChasingStoneTest, AStoneWithoutAnAimHeadsForTheHeroWhenItStarts) {
    auto* stone = GameObject::Create("Stone")->AddComponent<ChasingStone>();
    stone->transform()->SetPosition({6, 3, 0});
    engine.Step();
    EXPECT_NEAR(stone->direction.x, 0, 1e-5f);
    EXPECT_NEAR(stone->direction.y, -1, 1e-5f);
}

TEST_F(ChasingStoneTest, ARadarStoneFollowsTheHeroUntilItReachesHimThenFliesOn) {
    ChasingStone* radar = Throw(0, true);
    ChasingStone* plain = Throw(0, false);
    engine.Step();
    hero->transform()->SetPosition({3, 3, 0});  // the hero jumps away
    engine.Run(150);
    EXPECT_FALSE(radar->isChasingPlayer);
    EXPECT_TRUE(plain->isChasingPlayer);  // never homed
    EXPECT_NEAR(At(plain).y, 0, 1e-4f);   // kept to the first line
    // Past the hero it keeps the heading it was thrown with.
    const Vector2 reached = At(radar);
    engine.Run(30);
    EXPECT_NEAR(At(radar).y, reached.y, 1e-4f);
    EXPECT_GT(At(radar).x, reached.x);
}

TEST_F(ChasingStoneTest, AShotBreaksTheStone) {
    ChasingStone* stone = Throw(0, false);
    engine.Step();
    stone->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FALSE(stone->gameObject()->activeSelf());
    EXPECT_NE(GameObject::Find("Puff"), nullptr);
}

}  // namespace
}  // namespace df::test

#include <gtest/gtest.h>

#include <cmath>

#include "ShippedBuilder.h"
#include "platform/core/Quaternion.h"
#include "platform/render/LineRenderer.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"
#include "traps/LaserObstacle.h"

namespace df::test {
namespace {

class LaserObstacleTest : public HeroTest {
  protected:
    // A laser whose start point sits at `start` with its upward axis turned `angle` degrees
    // clockwise from straight up.
    LaserObstacle* Laser(Vector2 start, float angle) {
        GameObject* o = GameObject::Create("Laser");
        GameObject* from = GameObject::Create("Start");
        from->transform().SetPosition({start.x, start.y, 0});
        from->transform().SetEulerAngles({0, 0, -angle});
        auto* laser = o->AddComponent<LaserObstacle>();
        laser->startPoint = from;
        laser->laserContactFX = spark.get();
        return laser;
    }

    std::unique_ptr<GameObject> spark = GameObject::CreateTemplate("Spark");
};

TEST_F(LaserObstacleTest, ABouncingBeamOffTwoMirrorsIntoOpenSpaceDrawsFourPoints) {
    // A short ceiling and a long floor; the beam leaves (0, 0) at 45 degrees up and right.
    Solid("Ceiling", {2, 2.5f}, {4, 1});
    Solid("Floor", {10, -2.5f}, {30, 1});
    LaserObstacle* laser = Laser({0, 0}, 45);
    laser->type = LaserObstacle::Type::Reflect;
    laser->reflectLayer = LayerMask::GetMask("Ground");
    engine.Run(2);

    auto* line = laser->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positionCount(), 4);
    EXPECT_TRUE(Near(line->GetPosition(0), {0, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(line->GetPosition(1), {2, 2, 0}, 1e-3f));
    // The second ray leaves a tenth of the bounced segment off the ceiling: (2.2, 1.8).
    EXPECT_TRUE(Near(line->GetPosition(2), {6, -2, 0}, 1e-3f));
    const float travelled = std::sqrt(2.0f) * (2 + 3.8f);
    const Vector3 lift{6.38f, -1.62f, 0};
    const float rest = (30 - travelled) / std::sqrt(2.0f);
    EXPECT_TRUE(Near(line->GetPosition(3), lift + Vector3(rest, rest, 0), 2e-3f));

    ASSERT_EQ(laser->contactFXList.size(), 3u);
    EXPECT_TRUE(Near(laser->contactFXList[0]->transform().position(), {2, 2, 0}, 1e-3f));
    EXPECT_TRUE(Near(laser->contactFXList[1]->transform().position(), {6, -2, 0}, 1e-3f));
    EXPECT_TRUE(laser->contactFXList[1]->activeSelf());
    EXPECT_FALSE(laser->contactFXList[2]->activeSelf());
}

TEST_F(LaserObstacleTest, AStraightBeamStopsOnTheHeroAndHurtsIt) {
    TileGround("Ground", -20, 20);
    Player* hero = MakeHero({3, 0});
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine.Step();
    gm->Player = hero;
    LaserObstacle* laser = Laser({0, 0.5f}, 0);
    GameObject* end = GameObject::Create("End");
    end->transform().SetPosition({8, 0.5f, 0});
    laser->endPoint = end;
    engine.Run(2);

    auto* line = laser->GetComponent<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    // The hero's trigger area, its widest box, spans x 2.7..3.3.
    EXPECT_NEAR(line->GetPosition(1).x, 2.7f, 1e-3f);
    EXPECT_EQ(hero->Health(), 2);

    // Once the hero is gone the beam reaches its end point.
    hero->transform()->SetPosition({3, 5, 0});
    engine.Step();
    EXPECT_TRUE(Near(line->GetPosition(1), {8, 0.5f, 0}, 1e-4f));
}

}  // namespace
}  // namespace df::test

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ShippedTemplate.h"
#include "enemies/EnemyFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/FollowPlayerOffset.h"
#include "player/Projectile.h"
#include "player/RayCastCheckCollision.h"
#include "player/SimpleProjectile.h"
#include "traps/SmartDamageObject.h"

namespace df::test {
namespace {

constexpr const char* kEffectsHero = "templates/heroes/Hero1";

// The pieces of the camera-and-effects gallery corner, from their shipped templates, in the
// small enemy level (floor top at y = 0).
class ShippedEffectPieceTest : public EnemyWorld {
  protected:
    // The shipped hero, standing at `feet`; call before Begin() like MakeHero.
    Player* ShippedHero(Vector2 feet) {
        GameObject* o = PlaceShippedTemplate(kEffectsHero, feet);
        if (!o) {
            return nullptr;
        }
        GameObject* start = GameObject::Create("Start");
        start->SetTag("StartPoint");
        start->transform().SetPosition({feet.x, feet.y, 0});
        hero = o->GetComponent<Player>();
        return hero;
    }

    // The shots in flight: every active projectile of the level.
    std::vector<Projectile*> ShotsInFlight() {
        std::vector<Projectile*> shots;
        for (GameObject* root : engine.roots()) {
            root->ForEachInTree([&](GameObject* o) {
                if (auto* p = o->GetComponent<SimpleProjectile>(); p && o->activeInHierarchy()) {
                    shots.push_back(p);
                }
            });
        }
        return shots;
    }

    static std::set<int> Headings(const std::vector<Projectile*>& shots) {
        std::set<int> degrees;
        for (const Projectile* p : shots) {
            const float a = std::atan2(p->Direction.y, p->Direction.x) * 180.0f / 3.14159265f;
            degrees.insert((static_cast<int>(std::lround(a)) + 360) % 360);
        }
        return degrees;
    }
};

struct BurstCase {
    const char* name;
    const char* path;
    std::set<int> headings;  // degrees, counter-clockwise from +x
};

class ShippedBurstTrapTest : public ShippedEffectPieceTest,
                             public ::testing::WithParamInterface<BurstCase> {};

// The rune stones sleep until the hero steps near; then their darts fly out of the stone in
// their pattern and the one flying his way hurts him.
TEST_P(ShippedBurstTrapTest, TheHeroSteppingNearSetsOffTheBurst) {
    Floor();
    MakeHero({6, 0});
    ASSERT_NE(StartShippedLevelPool(), nullptr);
    Begin();
    LogCapture log;
    ASSERT_NE(PlaceShippedTemplate(GetParam().path, {0, 0}), nullptr);
    engine.Run(30);
    EXPECT_TRUE(ShotsInFlight().empty()) << "it fired with nobody near";
    const int start = hero->Health();
    hero->transform()->SetPosition({1.2f, 0, 0});
    const int frames = StepUntil([&] { return !ShotsInFlight().empty(); }, 10);
    ASSERT_GT(frames, 0) << "the hero stepped near and nothing fired";
    EXPECT_EQ(Headings(ShotsInFlight()), GetParam().headings);
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, static_cast<int>(1 / kFrame)), 0);
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(log.Count(Log::Level::Warning), 0) << ::testing::PrintToString(log.Warnings());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ShippedBurstTrapTest,
    ::testing::Values(
        BurstCase{"DartRing", "templates/traps/DartRing", {0, 45, 90, 135, 180, 225, 270, 315}},
        BurstCase{"DartTwister", "templates/traps/DartTwister", {0, 180}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The crate is a solid box the hero cannot walk through.
TEST_F(ShippedEffectPieceTest, TheCrateStopsTheHero) {
    Floor();
    MakeHero({0, 0});
    Begin();
    ASSERT_NE(PlaceShippedTemplate("templates/traps/Crate", {2, 0}), nullptr);
    hero->MoveRight();
    StepSeconds(1.5f);
    // Crate body 0.94 wide, hero box 0.5 wide.
    EXPECT_LT(X(hero), 2 - 0.47f - 0.25f + 0.05f);
    EXPECT_GT(X(hero), 1);
}

// Two of the hero's darts break the crate into debris; it shows its own picture until then.
TEST_F(ShippedEffectPieceTest, TwoDartsBreakTheCrate) {
    Floor();
    ASSERT_NE(ShippedHero({0, 0}), nullptr);
    ASSERT_NE(StartShippedLevelPool(), nullptr);
    Begin();
    GlobalValue::SetBullets(6);
    Ref<GameObject> crate = PlaceShippedTemplate("templates/traps/Crate", {3, 0});
    ASSERT_TRUE(crate);
    const auto* look = crate->GetComponent<SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    const auto* frame = look->sprite();
    ASSERT_NE(frame, nullptr) << "the crate's picture is missing";
    LogCapture log;
    engine.Run(5);
    hero->RangeAttack(false);
    StepSeconds(1);
    ASSERT_TRUE(crate) << "one dart broke it";
    EXPECT_LT(crate->GetComponent<SmartDamageObject>()->currentHealth, 2) << "the dart missed";
    hero->RangeAttack(false);
    EXPECT_GT(StepUntil([&] { return !crate; }, static_cast<int>(2 / kFrame)), 0);
    EXPECT_NE(GameObject::Find("BoxDebris"), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

// A far cloud with speed 50 moves half as far as the camera, whichever way it goes.
TEST_F(ShippedEffectPieceTest, TheParallaxCloudDriftsHalfAsFarAsTheCamera) {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});
    GameObject* cloud = PlaceShippedTemplate("templates/level/ParallaxCloud", {5, 3});
    ASSERT_NE(cloud, nullptr);
    engine.Step();
    cam->transform().SetPosition({8, -2, -10});
    engine.Step();
    EXPECT_NEAR(cloud->transform().position().x, 9, 1e-4f);
    EXPECT_NEAR(cloud->transform().position().y, 2, 1e-4f);
}

// The probe sees the floor under it and a wall just to its right, and nothing in open air.
TEST_F(ShippedEffectPieceTest, TheContactProbeReportsTheFloorAndAWallBesideIt) {
    Floor();
    Wall(3);
    GameObject* nearWall = PlaceShippedTemplate("templates/level/ContactProbe", {2.5f, 0.5f});
    GameObject* inAir = PlaceShippedTemplate("templates/level/ContactProbe", {-10, 6});
    ASSERT_NE(nearWall, nullptr);
    ASSERT_NE(inAir, nullptr);
    engine.Step();
    const Collison& near = nearWall->GetComponent<RayCastCheckCollision>()->State;
    EXPECT_TRUE(near.isCollidingRight);
    EXPECT_FALSE(near.isCollidingLeft);
    EXPECT_TRUE(near.isCollidingBottomLeft);
    EXPECT_TRUE(near.isCollidingBottomRight);
    const Collison& air = inAir->GetComponent<RayCastCheckCollision>()->State;
    EXPECT_FALSE(air.isCollidingLeft || air.isCollidingRight || air.isCollidingBottomLeft ||
                 air.isCollidingBottomRight);
}

}  // namespace
}  // namespace df::test

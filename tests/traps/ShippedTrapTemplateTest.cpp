#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ShippedTemplate.h"
#include "enemies/EnemyFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {
namespace {

struct TrapHurtCase {
    const char* name;
    const char* path;
    Vector2 at;  // the hero stands still at (2, 0)
};

class ShippedTrapHurtTest : public EnemyWorld,
                            public ::testing::WithParamInterface<TrapHurtCase> {};

// Each shipped trap placed near a hero who stands still reaches him and hurts him.
TEST_P(ShippedTrapHurtTest, TheTrapHurtsTheHero) {
    Floor();
    MakeHero({2, 0});
    ASSERT_NE(StartShippedLevelPool(), nullptr);
    Begin();
    LogCapture log;
    const int start = hero->Health();
    ASSERT_NE(PlaceShippedTemplate(GetParam().path, GetParam().at), nullptr);
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, static_cast<int>(5 / kFrame)), 0);
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ShippedTrapHurtTest,
    ::testing::Values(
        TrapHurtCase{"Laser", "templates/traps/Laser", {2, 0}},
        TrapHurtCase{"FallingBoulder", "templates/traps/FallingBoulder", {2, 4}},
        TrapHurtCase{"SlidingSpikedBlock", "templates/traps/SlidingSpikedBlock", {-1, 0}},
        TrapHurtCase{"PathedSpikedBlock", "templates/traps/PathedSpikedBlock", {-1.5f, 0}},
        TrapHurtCase{"FirePit", "templates/traps/FirePit", {2, 0}},
        TrapHurtCase{"HiddenSpikes", "templates/traps/HiddenSpikes", {1.5f, 0}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A hidden trap shows nothing until the hero walks into it.
TEST_F(ShippedTrapHurtTest, HiddenSpikesStayHiddenUntilTheHeroComes) {
    Floor();
    MakeHero({8, 0});
    Begin();
    GameObject* trap = PlaceShippedTemplate("templates/traps/HiddenSpikes", {1.5f, 0});
    ASSERT_NE(trap, nullptr);
    engine.Run(30);
    EXPECT_EQ(trap->GetComponentInChildren<SpriteRenderer>(), nullptr);  // inactive
    EXPECT_EQ(hero->Health(), hero->maxHealth);
}

// A coin that pops out of something flies up, falls back and is gone after a while.
TEST_F(ShippedTrapHurtTest, APoppedCoinFliesUpAndVanishes) {
    Floor();
    MakeHero({-8, 0});
    Begin();
    Ref<GameObject> coin = PlaceShippedTemplate("templates/items/PopCoin", {0, 1});
    ASSERT_TRUE(coin);
    engine.Run(static_cast<int>(0.3f / kFrame));
    ASSERT_TRUE(coin);
    EXPECT_GT(coin->transform().position().y, 1.5f);
    engine.Run(static_cast<int>(7 / kFrame));
    EXPECT_FALSE(coin);
}

struct CarryCase {
    const char* name;
    const char* path;
    Vector2 at;  // where its top is at y = 3
    float rise;  // how far the hero must be carried up (negative: dropped) within 5 s
};

class ShippedCarryTest : public EnemyWorld, public ::testing::WithParamInterface<CarryCase> {};

// The hero stands on the piece, 3 units over a floor; it carries him along its path, or gives
// way under him.
TEST_P(ShippedCarryTest, TheHeroStandingOnItIsMoved) {
    Floor();
    MakeHero({2, 3});
    ASSERT_NE(PlaceShippedTemplate(GetParam().path, GetParam().at), nullptr);
    Begin();
    engine.Run(10);
    const float start = Y(hero);
    ASSERT_NEAR(start, 3, 0.3f) << "the hero is not standing on it";
    const float rise = GetParam().rise;
    EXPECT_GT(StepUntil([&] { return rise > 0 ? Y(hero) > start + rise : Y(hero) < start + rise; },
                        static_cast<int>(5 / kFrame)),
              0)
        << "the hero is at y = " << Y(hero);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ShippedCarryTest,
    ::testing::Values(CarryCase{"PathPlatform", "templates/platforms/PathPlatform", {2, 3}, 2.5f},
                      CarryCase{"Bridge", "templates/traps/Bridge", {2, 2.875f}, -2.0f}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace df::test

#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ShippedTemplate.h"
#include "enemies/EnemyFixture.h"

namespace df::test {
namespace {

struct EnemyAttackCase {
    const char* name;
    const char* path;
    Vector2 at;  // the hero stands at (3, 0), ahead of an enemy facing right
};

class ShippedEnemyAttackTest : public EnemyWorld,
                               public ::testing::WithParamInterface<EnemyAttackCase> {};

// Each shipped enemy, in a level with the shipped pool, reaches the hero with its own attack
// (its bullets, its grenades, its blast, its minions or its body) and nothing is missing.
TEST_P(ShippedEnemyAttackTest, TheEnemyHurtsTheHeroInFrontOfIt) {
    Floor();
    MakeHero({3, 0});
    ASSERT_NE(StartShippedLevelPool(), nullptr);
    Begin();
    LogCapture log;
    const int start = hero->Health();
    ASSERT_NE(PlaceShippedTemplate(GetParam().path, GetParam().at), nullptr);
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, static_cast<int>(10 / kFrame)), 0);
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ShippedEnemyAttackTest,
    ::testing::Values(EnemyAttackCase{"Walker", "templates/enemies/Walker", {0, 0}},
                      EnemyAttackCase{"Shooter", "templates/enemies/Shooter", {-2, 0}},
                      EnemyAttackCase{"Thrower", "templates/enemies/Thrower", {-1, 0}},
                      EnemyAttackCase{"Bomber", "templates/enemies/Bomber", {0, 0}},
                      EnemyAttackCase{"Caller", "templates/enemies/Caller", {0, 0}},
                      EnemyAttackCase{"Flyer", "templates/enemies/Flyer", {0, 1.5f}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace df::test

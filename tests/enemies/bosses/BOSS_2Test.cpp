#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/bosses/BOSS_2.h"
#include "enemies/bosses/LateBossFixture.h"
#include "enemies/projectiles/ChasingStone.h"
#include "items/ItemType.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

constexpr int kBoss2Seconds = 60;
constexpr const char* kBoss2 = "templates/enemies/bosses/Boss2";

using Boss2Test = LateBossWorld;

size_t Boss2Rocks(const Engine& engine) {
    return engine.FindObjectsOfType<ChasingStone>().size();
}

// Nothing comes before Play(); then a rock at once through the shipped throw animation, and
// one every 2 to 3.5 s after, flying at the hero and hurting him where he stands.
TEST_F(Boss2Test, ThrowsAtOnceOnPlayThenAtItsIntervalsAndTheRocksReachTheHero) {
    BOSS_2* boss2 = PlaceBoss<BOSS_2>(kBoss2, {-6, 0}, {2, 0});
    ASSERT_NE(boss2, nullptr);
    LogCapture log;
    StepSeconds(3);
    EXPECT_EQ(Boss2Rocks(engine), 0u) << "it threw before the fight";
    const int start = hero->Health();
    boss2->Play();
    const int first = StepUntil([&] { return Boss2Rocks(engine) > 0; }, kBoss2Seconds);
    ASSERT_GT(first, 0) << "no rock after Play()";
    EXPECT_LE(static_cast<float>(first) * kFrame, 0.6f);
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, 4 * kBoss2Seconds), 0)
        << "the rock never reached the hero";
    // Count the throws over the next while; the hero keeps his health to stay in play.
    int throws = 0;
    size_t was = Boss2Rocks(engine);
    for (int i = 0; i < 14 * kBoss2Seconds; ++i) {
        engine.Step();
        hero->GiveHealth(hero->maxHealth, nullptr);
        const size_t now = Boss2Rocks(engine);
        throws += now > was;
        was = now;
    }
    EXPECT_GE(throws, 4);  // 14 s at most 3.5 s apart
    EXPECT_LE(throws, 7);  // and at least 2 s apart
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

struct Boss2FacingCase {
    const char* name;
    float heroX;
    float scaleSign;  // its picture faces left at a positive scale
};

class Boss2FacingTest : public LateBossWorld,
                        public ::testing::WithParamInterface<Boss2FacingCase> {};

TEST_P(Boss2FacingTest, KeepsFacingTheHero) {
    const Boss2FacingCase& c = GetParam();
    BOSS_2* boss2 = PlaceBoss<BOSS_2>(kBoss2, {c.heroX, 0}, {0, 0});
    ASSERT_NE(boss2, nullptr);
    engine.Step();
    EXPECT_EQ(boss2->transform()->localScale().x, c.scaleSign);
    hero->transform()->SetPosition({-c.heroX, 0, 0});
    engine.Step();
    EXPECT_EQ(boss2->transform()->localScale().x, -c.scaleSign) << "it did not turn round";
}

INSTANTIATE_TEST_SUITE_P(Shipped, Boss2FacingTest,
                         ::testing::Values(Boss2FacingCase{"HeroOnTheLeft", -5, 1},
                                           Boss2FacingCase{"HeroOnTheRight", 5, -1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A dart takes a point and flashes it white three times in 1.2 s; the last point ends the
// level at once.
TEST_F(Boss2Test, DartsWearItDownAndTheLastOneWinsTheLevel) {
    BOSS_2* boss2 = PlaceBoss<BOSS_2>(kBoss2, {-3, 0}, {1, 0});
    ASSERT_NE(boss2, nullptr);
    ASSERT_NE(boss2->characterImage, nullptr);
    const int full = boss2->currentHealth;
    EXPECT_EQ(full, boss2->health);
    FireDart();
    ASSERT_GT(StepUntil([&] { return boss2->currentHealth < full; }, 2 * kBoss2Seconds), 0);
    EXPECT_EQ(boss2->currentHealth, full - 1);
    int flashes = boss2->characterImage->flash() ? 1 : 0;
    bool was = flashes == 1;
    const int frames = StepUntil(
        [&] {
            const bool on = boss2->characterImage->flash();
            flashes += on && !was;
            was = on;
            return !boss2->isBlinking;
        },
        2 * kBoss2Seconds);
    EXPECT_EQ(flashes, 3);
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.2f, 0.1f);
    boss2->currentHealth = 1;
    FireDart();
    ASSERT_GT(StepUntil([&] { return boss2->isDead; }, 2 * kBoss2Seconds), 0);
    EXPECT_EQ(gm->State(), GameState::Finish);
}

// Not the level's boss: it drops its items and is gone two seconds later.
TEST_F(Boss2Test, AsAPlainEnemyItDropsItsItemsAndIsRemoved) {
    BOSS_2* boss2 = PlaceBoss<BOSS_2>(kBoss2, {-3, 0}, {1, 0});
    ASSERT_NE(boss2, nullptr);
    boss2->isBoss = false;
    boss2->currentHealth = 1;
    LogCapture log;
    const size_t itemsBefore = engine.FindObjectsOfType<ItemType>().size();
    FireDart();
    ASSERT_GT(StepUntil([&] { return boss2->isDead; }, 2 * kBoss2Seconds), 0);
    EXPECT_GT(engine.FindObjectsOfType<ItemType>().size(), itemsBefore);
    StepSeconds(1.8f);
    EXPECT_NE(engine.FindObjectOfType<BOSS_2>(), nullptr) << "removed before 2 s";
    StepSeconds(0.4f);
    EXPECT_EQ(engine.FindObjectOfType<BOSS_2>(), nullptr);
    StepSeconds(1);  // its health bar outlives it quietly
    EXPECT_EQ(gm->State(), GameState::Playing);
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

}  // namespace
}  // namespace df::test

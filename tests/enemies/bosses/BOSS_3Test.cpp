#include <cmath>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/bosses/BOSS_3.h"
#include "enemies/bosses/LateBossFixture.h"
#include "platform/core/Engine.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

constexpr int kBoss3Seconds = 60;
constexpr const char* kBoss3 = "templates/enemies/bosses/Boss3";

// The shipped Lava boss hovering 3 units over the floor with its three points around it.
class Boss3Test : public LateBossWorld {
  protected:
    BOSS_3* Place(Vector2 heroFeet) {
        boss = PlaceBoss<BOSS_3>(kBoss3, heroFeet, {0, 3});
        return boss;
    }
    Vector2 BossAt() const { return boss->transform()->position(); }

    BOSS_3* boss = nullptr;
};

// Before Play() it only drifts between its points; afterwards a dive comes within the
// shipped 3 to 5 s and ends on the hero, who is hurt, and it flies back up to a point.
TEST_F(Boss3Test, PatrolsUntilPlayThenDivesOntoTheHeroAndRetreats) {
    ASSERT_NE(Place({2, 0}), nullptr);
    LogCapture log;
    const Vector2 start = BossAt();
    StepSeconds(6);
    EXPECT_FALSE(boss->attack) << "it dived before the fight";
    EXPECT_GT(Vector2::Distance(BossAt(), start), 0.5f) << "it did not patrol";
    EXPECT_GT(Y(boss), 2.0f);
    const int health = hero->Health();
    boss->Play();
    const int dive = StepUntil([&] { return boss->attack; }, 6 * kBoss3Seconds);
    ASSERT_GT(dive, 0);
    EXPECT_GE(static_cast<float>(dive) * kFrame, 3.0f - 0.05f);
    EXPECT_LE(static_cast<float>(dive) * kFrame, 5.0f + 0.05f);
    EXPECT_GT(StepUntil([&] { return hero->Health() < health; }, 3 * kBoss3Seconds), 0)
        << "the dive never touched the hero";
    EXPECT_GT(StepUntil([&] { return boss->backup; }, 2 * kBoss3Seconds), 0);
    EXPECT_GT(StepUntil([&] { return !boss->backup; }, 6 * kBoss3Seconds), 0);
    EXPECT_GT(Y(boss), 2.0f) << "it did not fly back to a point";
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

// A dart in the middle of a dive breaks it off; the next dive waits its full interval
// after the boss is back at a point.
TEST_F(Boss3Test, AHitDuringADiveSendsItBackAndTheNextDiveWaits) {
    ASSERT_NE(Place({-3, 0}), nullptr);
    boss->speedAttack = 1;  // slow, so that the dart meets it on the way
    boss->Play();
    ASSERT_GT(StepUntil([&] { return boss->attack; }, 6 * kBoss3Seconds), 0);
    const int full = boss->currentHealth;
    hero->transform()->SetPosition({X(boss) - 3, 0, 0});
    boss->TakeDamage(1, {0, 0}, hero->gameObject(), {0, 0, 0});
    EXPECT_FALSE(boss->attack);
    EXPECT_TRUE(boss->backup);
    EXPECT_EQ(boss->currentHealth, full - 1);
    ASSERT_GT(StepUntil([&] { return !boss->backup; }, 6 * kBoss3Seconds), 0);
    const int next = StepUntil([&] { return boss->attack; }, 6 * kBoss3Seconds);
    EXPECT_GE(static_cast<float>(next) * kFrame, 3.0f - 0.05f);
}

// The hero's death during a dive sends it back at once.
TEST_F(Boss3Test, TheHerosDeathDuringADiveSendsItBack) {
    ASSERT_NE(Place({-10, 0}), nullptr);
    boss->speedAttack = 0.5f;
    boss->Play();
    ASSERT_GT(StepUntil([&] { return boss->attack; }, 6 * kBoss3Seconds), 0);
    hero->Kill();
    gm->GameOver(true);  // as the level's manager does on the hero's death
    ASSERT_GT(StepUntil([&] { return gm->State() == GameState::Dead; }, kBoss3Seconds), 0);
    EXPECT_GT(StepUntil([&] { return boss->backup; }, 2), 0);
    EXPECT_FALSE(boss->attack);
}

// Standing in it pushes the hero away and hurts him, no oftener than every 0.2 s.
TEST_F(Boss3Test, TouchingItPushesTheHeroAwayAtMostFiveTimesASecond) {
    ASSERT_NE(Place({-10, 0}), nullptr);
    boss->DamageToPlayer = 0;  // push only, so that the hero keeps standing in it
    int pushes = 0;
    float was = 0;
    for (int i = 0; i < kBoss3Seconds; ++i) {
        hero->transform()->SetPosition({X(boss) + 0.2f, Y(boss) - 0.4f, 0});
        engine.Step();
        // A push sets his speed at once; his own slowing only ever lowers it.
        const float now = std::abs(hero->velocity.x);
        pushes += now > was + 3;
        was = now;
    }
    EXPECT_GE(pushes, 4);
    EXPECT_LE(pushes, 6);
    boss->DamageToPlayer = 1;
    const int health = hero->Health();
    for (int i = 0; i < kBoss3Seconds / 3; ++i) {
        hero->transform()->SetPosition({X(boss) + 0.2f, Y(boss) - 0.4f, 0});
        engine.Step();
    }
    EXPECT_LT(hero->Health(), health);
}

// The last point: it pops up and falls through the floor, and the level is won.
TEST_F(Boss3Test, TheFatalHitWinsTheLevelAndDropsTheBody) {
    ASSERT_NE(Place({-3, 0}), nullptr);
    boss->Play();
    boss->currentHealth = 1;
    boss->TakeDamage(1, {0, 0}, hero->gameObject(), {0, 0, 0});
    EXPECT_TRUE(boss->isDead);
    EXPECT_EQ(gm->State(), GameState::Finish);
    const float y = Y(boss);
    StepSeconds(2);
    EXPECT_LT(Y(boss), y - 1) << "the body did not fall";
}

}  // namespace
}  // namespace df::test

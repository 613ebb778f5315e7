#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/bosses/BossFixture.h"
#include "enemies/projectiles/ChasingStone.h"
#include "items/ItemType.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

constexpr int kSeconds = 60;

struct AttackCase {
    const char* name;
    Attacks attack;
    float heroX;  // the boss stands at x = 0 facing right
    // What the attack raises while it runs (none for the throw, which has no flag).
    std::function<bool(const BOSS_1&)> running;
    // Scene data the case needs: a fly point level with the hero for the ring of bullets.
    std::function<void(BOSS_1&)> arrange;
};

class BossAttackTest : public BossWorld, public ::testing::WithParamInterface<AttackCase> {};

// Each special attack, once its entry of the attack order comes up, starts and reaches a
// hero who stands still where it lands.
TEST_P(BossAttackTest, TheAttackComesUpAndHurtsAHeroStandingWhereItLands) {
    const AttackCase& c = GetParam();
    SetUpLevel({c.heroX, 0});
    OnlyAttack(c.attack);
    if (c.arrange) {
        c.arrange(*boss);
    }
    LogCapture log;
    const int start = hero->Health();
    boss->Play();
    if (c.running) {
        EXPECT_GT(StepUntil([&] { return c.running(*boss); }, 4 * kSeconds), 0)
            << "the attack never started";
    }
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, 10 * kSeconds), 0)
        << "the hero was never hurt";
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, BossAttackTest,
    ::testing::Values(AttackCase{"FanOfStones", Attacks::ThrowStone, 5, nullptr, nullptr},
                      AttackCase{"Rush", Attacks::SpeedAttack, 6,
                                 [](const BOSS_1& b) { return b.isAttackSpeed; }, nullptr},
                      AttackCase{"FlamesUnderTheHero", Attacks::SuperAttack, 5,
                                 [](const BOSS_1& b) { return b.isSuperAttacking; }, nullptr},
                      AttackCase{"RainFromAbove", Attacks::FallingObjAttack, 5,
                                 [](const BOSS_1& b) { return b.isFallingObjectAttack; }, nullptr},
                      AttackCase{"FlyAndDive", Attacks::FlyingAttack, 4,
                                 [](const BOSS_1& b) { return b.isFlyingAttack; }, nullptr},
                      AttackCase{"ThrowFromTheAir", Attacks::FlyingThrow, 4,
                                 [](const BOSS_1& b) { return b.isFlyingAttack; }, nullptr},
                      AttackCase{"RingOfBullets", Attacks::FlyingSpreadBullet, 4,
                                 [](const BOSS_1& b) { return b.isFlyingAttack; },
                                 [](BOSS_1& b) {
                                     b.flyPoints = {{0, 0.4f, 0}};
                                 }},
                      AttackCase{"Tornado", Attacks::TornadoAttack, 5,
                                 [](const BOSS_1& b) { return b.isTornadoAttacking; }, nullptr},
                      AttackCase{"Boomerang", Attacks::Boomerang, 4,
                                 [](const BOSS_1& b) { return b.isBoomerangeAttacking; }, nullptr}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

using BossTest = BossWorld;

// The shipped schedule walks its entries in turn, one attack each, and starts over.
TEST_F(BossTest, TheShippedAttackOrderIsWalkedInSequence) {
    SetUpLevel({12, 0});
    std::vector<Attacks> expected;
    for (const AttackOrder& entry : order->attackOrders) {
        ASSERT_EQ(entry.attackRandomList.size(), 1u);
        expected.push_back(entry.attackRandomList.front());
    }
    // The three flying kinds look alike from outside: each shows as a flight.
    for (Attacks& a : expected) {
        if (a == Attacks::FlyingThrow || a == Attacks::FlyingSpreadBullet) {
            a = Attacks::FlyingAttack;
        }
    }
    boss->Play();
    // Each attack shows by the flag it raises; a throw on the ground by new stones.
    const std::vector<std::pair<Attacks, bool BOSS_1::*>> flags = {
        {Attacks::Disappear, &BOSS_1::disapearing},
        {Attacks::SpeedAttack, &BOSS_1::isAttackSpeed},
        {Attacks::SuperAttack, &BOSS_1::isSuperAttacking},
        {Attacks::FallingObjAttack, &BOSS_1::isFallingObjectAttack},
        {Attacks::FlyingAttack, &BOSS_1::isFlyingAttack},
        {Attacks::TornadoAttack, &BOSS_1::isTornadoAttacking},
        {Attacks::Boomerang, &BOSS_1::isBoomerangeAttacking}};
    std::vector<bool> was(flags.size(), false);
    size_t stones = 0;
    std::vector<Attacks> seen;
    for (int i = 0; i < 90 * kSeconds && seen.size() < expected.size(); ++i) {
        engine.Step();
        if (hero->Health() < hero->maxHealth) {
            hero->GiveHealth(hero->maxHealth, nullptr);  // he outlasts the whole cycle
        }
        for (size_t k = 0; k < flags.size(); ++k) {
            const bool on = boss->*flags[k].second;
            if (on && !was[k]) {
                seen.push_back(flags[k].first);
            }
            was[k] = on;
        }
        const size_t now = engine.FindObjectsOfType<ChasingStone>().size();
        if (now > stones && !boss->isFlyingAttack) {
            seen.push_back(Attacks::ThrowStone);
        }
        stones = now;
    }
    EXPECT_EQ(seen, expected);
}

// Darts hurt the boss only once the fight has started, a point a dart.
TEST_F(BossTest, ADartTakesAPointOnceTheFightHasStarted) {
    SetUpLevel({-4, 0});
    GlobalValue::SetBullets(10);
    hero->RangeAttack(false);
    StepSeconds(2);
    EXPECT_EQ(boss->currentHealth, boss->health) << "a dart before the fight counts";
    boss->Play();
    StepSeconds(1.2f);
    const int before = boss->currentHealth;
    hero->RangeAttack(false);
    EXPECT_GT(StepUntil([&] { return boss->currentHealth < before; }, 2 * kSeconds), 0);
    EXPECT_EQ(boss->currentHealth, before - 1);
}

// A hit flashes the boss white three times, 0.2 s on and 0.2 s off, and leaves it unflashed.
TEST_F(BossTest, AHitFlashesTheBossWhiteThreeTimes) {
    SetUpLevel({-12, 0});
    boss->Play();
    StepSeconds(1.2f);
    GlobalValue::SetBullets(10);
    hero->transform()->SetPosition({-4, 0, 0});
    hero->RangeAttack(false);
    ASSERT_NE(boss->characterImage, nullptr);
    ASSERT_GT(StepUntil([&] { return boss->characterImage->flash(); }, 2 * kSeconds), 0);
    int flashes = 1;
    bool was = true;
    const int frames = StepUntil(
        [&] {
            const bool on = boss->characterImage->flash();
            flashes += on && !was;
            was = on;
            return !boss->isBlinking;
        },
        2 * kSeconds);
    EXPECT_EQ(flashes, 3);
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.2f, 0.1f);
    EXPECT_FALSE(boss->characterImage->flash());
}

// The finishing death: explosions, then the level is won and the boss is gone.
TEST_F(BossTest, TheFinishingDeathEndsTheLevelInSuccess) {
    SetUpLevel({-4, 0});
    boss->Play();
    StepSeconds(1.2f);
    boss->currentHealth = 1;
    GlobalValue::SetBullets(10);
    hero->RangeAttack(false);
    ASSERT_GT(StepUntil([&] { return boss->isDead; }, 2 * kSeconds), 0);
    StepSeconds(4.4f);
    EXPECT_EQ(gm->State(), GameState::Playing) << "the level ended before the explosions did";
    EXPECT_GT(StepUntil([&] { return gm->State() == GameState::Finish; }, kSeconds / 2), 0);
    EXPECT_FALSE(boss->gameObject()->activeSelf());
}

// The other death plays out where the boss fell and drops its items.
TEST_F(BossTest, ThePlainDeathDropsItemsAndLeavesTheBossLying) {
    SetUpLevel({-4, 0});
    boss->deadBehavior = DEAD_BEHAIVIOR::None;
    boss->Play();
    StepSeconds(1.2f);
    boss->currentHealth = 1;
    GlobalValue::SetBullets(10);
    const size_t itemsBefore = engine.FindObjectsOfType<ItemType>().size();
    hero->RangeAttack(false);
    ASSERT_GT(StepUntil([&] { return boss->isDead; }, 2 * kSeconds), 0);
    EXPECT_GT(engine.FindObjectsOfType<ItemType>().size(), itemsBefore);
    StepSeconds(6);
    EXPECT_TRUE(boss->gameObject()->activeSelf());
    EXPECT_EQ(gm->State(), GameState::Playing);
}

}  // namespace
}  // namespace df::test

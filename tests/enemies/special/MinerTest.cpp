#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/special/EnemyJumping.h"
#include "enemies/special/Miner.h"
#include "enemies/special/PooledEnemyWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {
namespace {

class MinerTest : public PooledEnemyWorld {};

// The shipped mine shows its lit picture for 0.2 s every second.
TEST_F(MinerTest, TheMineBlinks) {
    Play({-20, 0});
    auto* mine = Place<Miner>("templates/enemies/Mine", {0, 0.4f});
    ASSERT_NE(mine, nullptr);
    const auto* picture = mine->GetComponent<SpriteRenderer>();
    const int lit = StepUntil([&] { return mine->isImageOn; }, 120);
    EXPECT_NEAR(static_cast<float>(lit) * kFrame, 0.8f, 2 * kFrame);
    EXPECT_EQ(picture->sprite(), mine->imageOn.get());
    const int dark = StepUntil([&] { return !mine->isImageOn; }, 120);
    EXPECT_NEAR(static_cast<float>(dark) * kFrame, 0.2f, 2 * kFrame);
    EXPECT_EQ(picture->sprite(), mine->imageOff.get());
}

// A dart sets it off: the hero within its radius is hurt, a frog beyond it is not, and the
// mine is gone.
TEST_F(MinerTest, ADartSetsTheMineOffAndItsBlastHurtsWithinItsRadius) {
    Play({1.5f, 0});
    LogCapture log;
    auto* mine = Place<Miner>("templates/enemies/Mine", {0, 0.4f});
    ASSERT_NE(mine, nullptr);
    auto* far = Place<EnemyJumping>("templates/enemies/Hopper", {-5, 0});
    ASSERT_NE(far, nullptr);
    const Ref<GameObject> body = mine->gameObject();
    const int start = hero->Health();
    engine.Step();
    const int farHealth = far->currentHealth;
    ThrowDart({-1.5f, 0.4f}, {1, 0});
    ASSERT_GT(StepUntil([&] { return !body; }, 30), 0);
    EXPECT_EQ(hero->Health(), start - 1);
    EXPECT_EQ(far->currentHealth, farHealth);
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

// Its own blast does not set it off again, and a mine set off beside it sets it off once.
TEST_F(MinerTest, MinesSetEachOtherOffOnce) {
    Play({-20, 0});
    auto* first = Place<Miner>("templates/enemies/Mine", {0, 0.4f});
    auto* second = Place<Miner>("templates/enemies/Mine", {1, 0.4f});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const Ref<GameObject> a = first->gameObject();
    const Ref<GameObject> b = second->gameObject();
    engine.Step();
    first->TakeDamage(1, {0, 0}, first->gameObject(), {0, 0, 0});
    engine.Step();
    EXPECT_TRUE(a);
    first->TakeDamage(1, {0, 0}, hero->gameObject(), {0, 0, 0});
    engine.Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

// Dropped by a bomber, it goes off the moment it is set up, with the bomber's damage and
// radius; a freezing mine freezes the enemies it reaches.
TEST_F(MinerTest, ABomberMineGoesOffAtOnceAndAFreezingOneFreezes) {
    Play({2.5f, 0});
    auto* frog = Place<EnemyJumping>("templates/enemies/Hopper", {-2.5f, 0});
    ASSERT_NE(frog, nullptr);
    engine.Step();
    const int start = hero->Health();
    const int frogHealth = frog->currentHealth;
    GameObject* o = PlaceShippedTemplate("templates/enemies/Mine", {0, 0.4f});
    ASSERT_NE(o, nullptr);
    auto* mine = o->GetComponent<Miner>();
    mine->canFreezeEnemy = true;
    mine->Init(true, 1, 3);
    EXPECT_EQ(hero->Health(), start - 1);
    EXPECT_EQ(frog->currentHealth, frogHealth - 1);
    EXPECT_EQ(frog->enemyEffect, ENEMYEFFECT::FREEZE);
}

}  // namespace
}  // namespace df::test

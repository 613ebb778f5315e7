#include <gtest/gtest.h>

#include "enemies/CheckTargetHelper.h"
#include "enemies/special/EnemySpider.h"
#include "enemies/special/PooledEnemyWorld.h"
#include "platform/render/LineRenderer.h"

namespace df::test {
namespace {

class EnemySpiderTest : public PooledEnemyWorld {};

// The shipped spider drops 3 units in 0.2 s, hangs 1 s, climbs back in 0.5 s, rests 0.5 s
// and drops again, with its thread running from the top to it all the while.
TEST_F(EnemySpiderTest, TheSpiderDropsWaitsClimbsAndWaits) {
    Play({-20, 0});
    auto* spider = Place<EnemySpider>("templates/enemies/Spider", {0, 5});
    ASSERT_NE(spider, nullptr);
    engine.Step();  // Start
    const int drop = StepUntil([&] { return Y(spider) <= 2.0001f; }, 60);
    EXPECT_NEAR(static_cast<float>(drop) * kFrame, 0.2f, 2 * kFrame);
    const int bottom = StepUntil([&] { return Y(spider) > 2.0001f; }, 120);
    EXPECT_NEAR(static_cast<float>(bottom) * kFrame, 1.0f, 3 * kFrame);
    const int climb = StepUntil([&] { return Y(spider) >= 4.9999f; }, 120);
    EXPECT_NEAR(static_cast<float>(climb) * kFrame, 0.5f, 2 * kFrame);
    const auto* thread = spider->GetComponent<LineRenderer>();
    ASSERT_EQ(thread->positionCount(), 2);
    EXPECT_EQ(thread->GetPosition(0).y, 5);
    EXPECT_EQ(thread->GetPosition(1).y, Y(spider));
    const int top = StepUntil([&] { return Y(spider) < 4.9999f; }, 120);
    EXPECT_NEAR(static_cast<float>(top) * kFrame, 0.5f, 2 * kFrame);
}

// A hero under it is bitten on the drop; two darts kill it: the thread goes, it pops up and
// falls, hurts no one on the way, and is gone 1.5 s later.
TEST_F(EnemySpiderTest, TheSpiderBitesBelowAndFallsWhenKilled) {
    Play({0, 0});
    auto* spider = Place<EnemySpider>("templates/enemies/Spider", {0, 4});
    ASSERT_NE(spider, nullptr);
    const int start = hero->Health();
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, static_cast<int>(2 / kFrame)), 0);

    const Ref<GameObject> body = spider->gameObject();
    ASSERT_GT(StepUntil([&] { return !hero->isBlinking; }, static_cast<int>(2 / kFrame)), 0);
    spider->TakeDamage(1, {0, 0}, hero->gameObject(), {0, 0, 0});
    EXPECT_FALSE(spider->isDead);
    spider->TakeDamage(1, {0, 0}, hero->gameObject(), {0, 0, 0});
    EXPECT_TRUE(spider->isDead);
    const float deathY = Y(spider);
    const int now = hero->Health();
    StepSeconds(0.2f);
    EXPECT_GT(Y(spider), deathY);
    EXPECT_EQ(spider->GetComponent<LineRenderer>()->positionCount(), 0);
    StepSeconds(1.2f);
    EXPECT_TRUE(body);
    EXPECT_LT(Y(spider), deathY);
    EXPECT_EQ(hero->Health(), now);
    StepSeconds(0.2f);
    EXPECT_FALSE(body);
}

// Set to wait for the hero, it hangs still until its sensor sees him, then keeps cycling.
TEST_F(EnemySpiderTest, AWatchingSpiderDropsOnlyOnceItSeesTheHero) {
    Play({-10, 0});
    GameObject* o = PlaceShippedTemplate("templates/enemies/Spider", {0, 5});
    ASSERT_NE(o, nullptr);
    auto* spider = o->GetComponent<EnemySpider>();
    spider->attackType = EnemySpider::AttackType::DetectPlayer;
    auto* eye = o->AddComponent<CheckTargetHelper>();
    eye->checkTargetType = CheckTargetType::Box;
    eye->targetLayer = LayerMask::GetMask("Player");
    eye->size = {2, 8};
    eye->boxOffset = {0, -4};
    StepSeconds(2);
    EXPECT_EQ(Y(spider), 5);
    EXPECT_FALSE(spider->isMoving);
    hero->transform()->SetPosition({0, 0, 0});
    EXPECT_GT(StepUntil([&] { return Y(spider) < 4; }, 30), 0);
    hero->transform()->SetPosition({-10, 0, 0});
    StepSeconds(3);
    EXPECT_TRUE(spider->isMoving);
}

// Sent away mid-drop and shown again, it starts at the top of its thread and cycles on.
TEST_F(EnemySpiderTest, AReturningSpiderStartsAtTheTopAndCyclesOn) {
    Play({-20, 0});
    auto* spider = Place<EnemySpider>("templates/enemies/Spider", {0, 5});
    ASSERT_NE(spider, nullptr);
    StepSeconds(0.1f);
    ASSERT_LT(Y(spider), 5);
    spider->gameObject()->SetActive(false);
    StepSeconds(0.5f);
    spider->gameObject()->SetActive(true);
    EXPECT_NEAR(Y(spider), 5, 3 * spider->speedDown * kFrame);  // its first step down at most
    EXPECT_GT(StepUntil([&] { return Y(spider) <= 2.0001f; }, 30), 0);
}

}  // namespace
}  // namespace df::test

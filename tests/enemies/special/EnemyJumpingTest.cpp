#include <gtest/gtest.h>

#include "enemies/special/EnemyJumping.h"
#include "enemies/special/PooledEnemyWorld.h"

namespace df::test {
namespace {

class EnemyJumpingTest : public PooledEnemyWorld {};

// The shipped frog hops right, stops dead on landing, rests, and turns only after a hop that
// ends against a wall.
TEST_F(EnemyJumpingTest, TheFrogHopsStopsDeadAndTurnsAtAWall) {
    Play({-20, 0});
    Wall(3);
    auto* frog = Place<EnemyJumping>("templates/enemies/Hopper", {0, 0});
    ASSERT_NE(frog, nullptr);
    ASSERT_GT(StepUntil([&] { return Y(frog) > 0.1f; }, static_cast<int>(1 / kFrame)), 0);
    EXPECT_GT(frog->velocity.x, 0);
    ASSERT_GT(StepUntil([&] { return frog->controller->collisions.below; }, 120), 0);
    EXPECT_EQ(frog->velocity.x, 0);
    EXPECT_EQ(frog->velocity.y, 0);
    const float landed = X(frog);
    StepSeconds(0.5f);
    EXPECT_EQ(X(frog), landed);  // resting

    // Hops right until one ends at the wall, then heads left.
    ASSERT_GT(StepUntil([&] { return frog->direction.x < 0; }, static_cast<int>(12 / kFrame)), 0);
    EXPECT_GT(X(frog), 2);
    ASSERT_GT(StepUntil([&] { return X(frog) < 1.5f; }, static_cast<int>(4 / kFrame)), 0);
}

// Its body hurts the hero it lands on; killed, it keeps its body but hurts no more and stops
// hopping.
TEST_F(EnemyJumpingTest, TheFrogHurtsByTouchUntilItDies) {
    Play({1, 0});
    auto* frog = Place<EnemyJumping>("templates/enemies/Hopper", {0, 0});
    ASSERT_NE(frog, nullptr);
    const int start = hero->Health();
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, static_cast<int>(3 / kFrame)), 0);
    ASSERT_GT(StepUntil([&] { return !hero->isBlinking; }, static_cast<int>(5 / kFrame)), 0);
    frog->TakeDamage(100, {0, 0}, hero->gameObject(), {0, 0, 0});
    EXPECT_TRUE(frog->isDead);
    const Ref<GameObject> body = frog->gameObject();
    const int now = hero->Health();
    hero->transform()->SetPosition(frog->transform()->position());
    StepSeconds(3);
    EXPECT_TRUE(body);
    EXPECT_EQ(hero->Health(), now);
    EXPECT_TRUE(frog->controller->collisions.below);
}

}  // namespace
}  // namespace df::test

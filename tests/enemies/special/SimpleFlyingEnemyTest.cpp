#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/special/PooledEnemyWorld.h"
#include "enemies/special/SimpleFlyingEnemy.h"

namespace df::test {
namespace {

class SimpleFlyingEnemyTest : public PooledEnemyWorld {};

// The shipped wasp flies between x - 3 and x + 3 and bobs between y - 1 and y + 1, reversing
// within 0.1 of each line and facing the way it flies.
TEST_F(SimpleFlyingEnemyTest, TheWaspTurnsAtItsLinesAndFacesItsWay) {
    Play({-20, 0});
    LogCapture log;
    auto* wasp = Place<SimpleFlyingEnemy>("templates/enemies/Wasp", {0, 4});
    ASSERT_NE(wasp, nullptr);
    float minX = 0, maxX = 0, minY = 4, maxY = 4;
    bool facesItsWay = true;
    for (int i = 0; i < static_cast<int>(8 / kFrame); ++i) {
        engine.Step();
        minX = std::min(minX, X(wasp));
        maxX = std::max(maxX, X(wasp));
        minY = std::min(minY, Y(wasp));
        maxY = std::max(maxY, Y(wasp));
        const bool facingRight = std::abs(wasp->transform()->eulerAngles().y) < 90;
        facesItsWay = facesItsWay && facingRight == wasp->isMovingRight;
    }
    EXPECT_NEAR(maxX, 3, 0.1f);
    EXPECT_NEAR(minX, -3, 0.1f);
    EXPECT_LT(maxY, 5);
    EXPECT_GT(maxY, 4.85f);
    EXPECT_GT(minY, 3);
    EXPECT_LT(minY, 3.15f);
    EXPECT_TRUE(facesItsWay);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

// Its body hurts the hero it flies into; two darts kill it, and then it is thrown up, falls
// through the floor, hurts no one and is gone a second later.
TEST_F(SimpleFlyingEnemyTest, TheWaspStingsAndTwoDartsThrowItOut) {
    Play({-2, 0});
    auto* wasp = Place<SimpleFlyingEnemy>("templates/enemies/Wasp", {0, 1.2f});
    ASSERT_NE(wasp, nullptr);
    const int start = hero->Health();
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, static_cast<int>(3 / kFrame)), 0);

    const Ref<GameObject> body = wasp->gameObject();
    ASSERT_GT(StepUntil([&] { return !hero->isBlinking; }, static_cast<int>(2 / kFrame)), 0);
    for (int dart = 0; dart < 2; ++dart) {
        wasp->isStop = true;  // hold it still for the aim
        ThrowDart({X(wasp) - 1.5f, Y(wasp)}, {1, 0});
        ASSERT_GT(StepUntil([&] { return wasp->currentHealth == 1 - dart; }, 60), 0);
    }
    EXPECT_TRUE(wasp->isDead);
    const float deathY = Y(wasp);
    StepSeconds(0.2f);
    EXPECT_GT(Y(wasp), deathY);  // thrown up
    const int now = hero->Health();
    StepSeconds(0.7f);
    EXPECT_LT(Y(wasp), -0.5f);  // through the floor
    EXPECT_EQ(hero->Health(), now);
    StepSeconds(0.2f);
    EXPECT_FALSE(body);
}

// A level event holds it in the air; the next lets it fly on.
TEST_F(SimpleFlyingEnemyTest, StopMovingHoldsTheWaspUntilReleased) {
    Play({-20, 0});
    auto* wasp = Place<SimpleFlyingEnemy>("templates/enemies/Wasp", {0, 4});
    ASSERT_NE(wasp, nullptr);
    StepSeconds(0.5f);
    wasp->IOnStopMovingOn();
    const Vector2 held = Feet(wasp);
    StepSeconds(0.5f);
    EXPECT_EQ(Feet(wasp).x, held.x);
    EXPECT_EQ(Feet(wasp).y, held.y);
    wasp->IOnStopMovingOff();
    StepSeconds(0.2f);
    EXPECT_NE(Feet(wasp).x, held.x);
}

}  // namespace
}  // namespace df::test

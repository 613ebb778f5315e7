/*
 * Checks that a Star carries its object to the hero at a steady speed, and that several on one
 * object add up.
 */
#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/Star.h"

namespace df::test {
namespace {

using StarTest = ItemTest;

TEST_F(StarTest, MovesStraightToTheHeroAtItsSpeedAndStopsThere) {
    GameObject* coin = GameObject::Create("Coin");
    coin->transform().SetPosition({3, 4, 0});  // 5 units away
    coin->AddComponent<Star>();
    engine.Run(60);  // 2 units in a second
    const Vector3 p = coin->transform().position();
    EXPECT_NEAR(p.x, 1.8f, 1e-3f);
    EXPECT_NEAR(p.y, 2.4f, 1e-3f);
    // The remaining 3 units take 90 frames at 2 units a second; the other 30 show that the coin
    // does not overshoot.
    engine.Run(120);
    EXPECT_LT((coin->transform().position() - hero->transform()->position()).magnitude(), 1e-4f);
}

TEST_F(StarTest, SeveralStarsAddTheirMoves) {
    GameObject* coin = GameObject::Create("Coin");
    coin->transform().SetPosition({10, 0, 0});
    coin->AddComponent<Star>();
    coin->AddComponent<Star>();
    // Together 2 + 2 + 1 = 5 units in a second, so x goes from 10 to 5.
    coin->AddComponent<Star>()->speed = 1;
    engine.Run(60);
    EXPECT_NEAR(coin->transform().position().x, 5, 1e-3f);
}

}  // namespace
}  // namespace df::test

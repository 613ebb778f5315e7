#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/SmartEnemyGrounded.h"
#include "player/LevelMapRun.h"

namespace df::test {
namespace {

class HarmlessWalkerRun : public LevelMapRun {
  protected:
    void EnterAndPlay(const std::string& map) {
        Enter(map);
        engine.Step();
        Play();
        walker = Placed<SmartEnemyGrounded>();
        ASSERT_NE(walker, nullptr);
    }
    Vector2 WalkerFeet() const {
        const Vector3 p = walker->transform()->position();
        return {p.x, p.y};
    }
    SmartEnemyGrounded* walker = nullptr;
};

// snail_ledge: a ledge of tile terrain whose top is at y = 6 and whose edge is at x = 13, a pit
// floor at y = 1 beyond it. The hero stands still at x = 12.6, on the edge; the shipped snail
// (no attack) starts at x = 10 and walks into him, then keeps patrolling.
TEST_F(HarmlessWalkerRun, ASnailThatWalksIntoAStillHeroLeavesHimWhereHeStands) {
    EnterAndPlay("snail_ledge");
    const Vector2 start = Feet(Hero());
    float closest = 100;
    for (int frame = 0; frame < 900; ++frame) {
        engine.Step();
        closest = std::min(closest, std::fabs(WalkerFeet().x - Feet(Hero()).x));
        ASSERT_NEAR(Feet(Hero()).x, start.x, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(Feet(Hero()).y, start.y, 0.02f) << "frame " << frame;
    }
    EXPECT_LT(closest, 0.5f) << "the snail reaches the hero";
    EXPECT_EQ(Hero()->Health(), Hero()->maxHealth);
    EXPECT_EQ(State(), GameState::Playing);
}

// walker_drop: a flat tile floor at y = 2; the shipped walker starts 2.5 above the hero's feet,
// right over him. It lands on the floor beside him, not on his head, never moves him, and
// hurts him only with its melee strikes, one a melee period at most.
TEST_F(HarmlessWalkerRun, AWalkerDroppedOnTheHeroLandsOnTheFloorAndNeverMovesHim) {
    EnterAndPlay("walker_drop");
    const Vector2 start = Feet(Hero());
    const float strikeFrames = 1.2f / kFrame;  // the walker template's melee period
    int lastHealth = Hero()->Health();
    int lastHitFrame = -1000;
    for (int frame = 0; frame < 200; ++frame) {
        engine.Step();
        ASSERT_NEAR(Feet(Hero()).x, start.x, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(Feet(Hero()).y, start.y, 0.02f) << "frame " << frame;
        if (Hero()->Health() < lastHealth) {
            EXPECT_GE(frame - lastHitFrame, strikeFrames - 1) << "frame " << frame;
            EXPECT_EQ(lastHealth - Hero()->Health(), 1);
            lastHealth = Hero()->Health();
            lastHitFrame = frame;
        }
    }
    EXPECT_NEAR(WalkerFeet().y, 2, 0.02f) << "the walker stands on the floor";
    EXPECT_LT(Hero()->Health(), Hero()->maxHealth) << "its melee strikes still land";
}

}  // namespace
}  // namespace df::test

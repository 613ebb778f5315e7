/*
 * Lets a rock fall in a bare engine with no hero, calling the respawn and halt hooks directly
 * where a level would. The tests compare heights before and after further frames, so a held rock
 * is told from one that merely has not moved yet.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "traps/FallingObj.h"
#include "traps/SmartFallingStone.h"

namespace df::test {
namespace {

class FallingObjTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TileGround("Ground", -20, 20);
        GameObject* o = Solid("Rock", {0, 5}, {1, 1}, "Default");
        body = o->AddComponent<Rigidbody2D>();
        rock = o->AddComponent<FallingObj>();
    }

    Engine engine;
    Rigidbody2D* body = nullptr;
    FallingObj* rock = nullptr;
};

TEST_F(FallingObjTest, ARespawnPutsTheRockBackAndHoldsIt) {
    engine.Run(30);
    ASSERT_LT(rock->transform()->position().y, 4.5f);
    rock->IOnRespawn();
    // A rock still free would drop during these ten frames, so standing at 5 proves it is held.
    engine.Run(10);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(Near(rock->transform()->position(), {0, 5, 0}, 1e-4f));
}

TEST_F(FallingObjTest, ALevelHaltFreezesAFallingRockAndReleasesItAfter) {
    engine.Run(10);
    rock->IOnStopMovingOn();
    const float heldAt = rock->transform()->position().y;
    engine.Run(20);
    // The halt stops the motion but leaves isFalling set, and the release resumes the fall.
    EXPECT_TRUE(rock->isFalling);
    EXPECT_NEAR(rock->transform()->position().y, heldAt, 1e-4f);
    rock->IOnStopMovingOff();
    engine.Run(10);
    EXPECT_LT(rock->transform()->position().y, heldAt - 0.05f);
}

TEST_F(FallingObjTest, ABoulderTumblesOnceWhenItLands) {
    auto* stone = rock->gameObject()->AddComponent<SmartFallingStone>();
    stone->playEarthQuakeOnHit = false;
    // The Ref turns false once the component is destroyed, whereas the raw pointer would dangle.
    const Ref<SmartFallingStone> alive = stone;
    engine.Run(90);
    EXPECT_FALSE(alive);
    EXPECT_NE(body->angularVelocity(), 0);
}

}  // namespace
}  // namespace df::test

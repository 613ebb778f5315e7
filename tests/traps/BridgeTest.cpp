/*
 * Runs a Bridge on a kinematic body under a live hero and checks the drop by time and position.
 * Plank builds the platform, MakeHero lands the hero on it, and stepping the engine lets contact
 * start the countdown. The two respawn types then differ in whether the plank returns.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "player/HeroFixture.h"
#include "traps/Bridge.h"

namespace df::test {
namespace {

class BridgeTest : public HeroTest {
  protected:
    Bridge* Plank(Bridge::RespawnType type) {
        // Centre -0.25 plus half the height of 0.5 puts the top at 0, just under the hero's feet
        // at 0.3.
        GameObject* o = Solid("Plank", {0, -0.25f}, {1.5f, 0.5f}, "Platform");
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* bridge = o->AddComponent<Bridge>();
        bridge->respawnType = type;
        return bridge;
    }
};

TEST_F(BridgeTest, DropsHalfASecondAfterBeingSteppedOnAndComesBackWhenAskedTo) {
    Bridge* bridge = Plank(Bridge::RespawnType::AfterTime);
    auto* body = bridge->GetComponent<Rigidbody2D>();
    MakeHero({0, 0.3f});
    ASSERT_GT(StepUntil([&] { return bridge->isWorking; }, 60), 0);
    const float touched = Time::time();
    // The body leaving kinematic marks the moment of the drop.
    ASSERT_GT(StepUntil([&] { return !body->isKinematic(); }, 60), 0);
    EXPECT_NEAR(Time::time() - touched, 0.5f, 0.02f);
    EXPECT_FALSE(bridge->GetComponent<BoxCollider2D>()->enabled());
    engine.Run(30);
    EXPECT_LT(bridge->transform()->position().y, -1);

    // Back one second after the drop, fixed where it was placed.
    engine.Run(32);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(bridge->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(Near(bridge->transform()->position(), {0, -0.25f, 0}, 1e-5f));
}

TEST_F(BridgeTest, APlayerDeadPlankStaysDown) {
    Bridge* bridge = Plank(Bridge::RespawnType::PlayerDead);
    MakeHero({0, 0.3f});
    // Far more frames than the 30 + 32 after which a timed plank is back.
    engine.Run(180);
    EXPECT_TRUE(bridge->isWorking);
    EXPECT_LT(bridge->transform()->position().y, -5);
}

}  // namespace
}  // namespace df::test

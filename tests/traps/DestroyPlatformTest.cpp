/*
 * Follows one crumbling platform through a full cycle: contact sets isWorking, two seconds later
 * collider and sprite go off together, and three seconds after that both return and isWorking
 * clears. Each wait starts from the state the previous one reached, so the steps must stay in this
 * order.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "player/HeroFixture.h"
#include "traps/DestroyPlatform.h"

namespace df::test {
namespace {

class DestroyPlatformTest : public HeroTest {};

TEST_F(DestroyPlatformTest, BreaksTwoSecondsAfterFirstContactAndIsBackThreeSecondsLater) {
    GameObject* o = Solid("Crumbling", {0, -0.25f}, {2, 0.5f}, "Platform");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* collider = o->GetComponent<BoxCollider2D>();
    auto* platform = o->AddComponent<DestroyPlatform>();
    Player* hero = MakeHero({0, 0.3f});
    ASSERT_GT(StepUntil([&] { return platform->isWorking; }, 60), 0);
    const float touched = Time::time();

    ASSERT_GT(StepUntil([&] { return !collider->enabled(); }, 200), 0);
    EXPECT_NEAR(Time::time() - touched, 2.0f, 0.02f);
    EXPECT_FALSE(sprite->enabled());
    const float broke = Time::time();
    // The hero drops through where it stood.
    engine.Run(10);
    // The platform's top was at 0, so feet below -0.1 mean the hero is no longer held up.
    EXPECT_LT(Feet(hero).y, -0.1f);

    ASSERT_GT(StepUntil([&] { return collider->enabled(); }, 240), 0);
    EXPECT_NEAR(Time::time() - broke, 3.0f, 0.02f);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_FALSE(platform->isWorking);
}

}  // namespace
}  // namespace df::test

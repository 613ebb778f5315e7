/*
 * Follows a spiked block through its life: triggered by the hero, waiting out a delay, falling,
 * then breaking or returning to its start. It also covers the block as a platform that carries the
 * hero, as a hazard that hurts it, and as something the level can halt. Tests build the hero and
 * the block themselves and read the stages from isWorked (triggered) and isMoving (falling),
 * stepping the engine frame by frame between them.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "platform/core/Time.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"
#include "traps/GiveDamageToPlayer.h"
#include "traps/StandFallingSpikedObject.h"

namespace df::test {
namespace {

class StandFallingSpikedObjectTest : public HeroTest {
  protected:
    void SetUp() override { TileGround("Ground", -20, 20); }

    void Manage(Player* hero) {
        auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->Player = hero;
    }
    // A 1 x 1 solid block centred at `centre`, spikes underneath.
    StandFallingSpikedObject* Block(Vector2 centre) {
        GameObject* o = Solid("SpikedBlock", centre, {1, 1});
        auto* block = o->AddComponent<StandFallingSpikedObject>();
        block->passengerMask = LayerMask::GetMask("Player");
        GameObject* spikes = GameObject::Create("Spikes");
        spikes->SetLayer(Layer("Trigger"));
        spikes->transform().SetParent(&o->transform(), false);
        // The area is 0.2 tall, so it reaches from 0.45 to 0.65 below the block's centre and
        // sticks out 0.15 under the bottom face.
        spikes->transform().SetLocalPosition({0, -0.55f, 0});
        auto* area = spikes->AddComponent<BoxCollider2D>();
        area->SetSize({0.9f, 0.2f});
        area->SetIsTrigger(true);
        spikes->AddComponent<GiveDamageToPlayer>();
        return block;
    }
};

TEST_F(StandFallingSpikedObjectTest, ShakesWhenTheHeroPassesBelowFallsASecondLaterAndBreaks) {
    // One unit to the side is near enough to trigger the block, yet clear of the spikes, which end
    // at x = 0.45; the full health checked at the end depends on that.
    Player* hero = MakeHero({1, 0});
    Manage(hero);
    StandFallingSpikedObject* block = Block({0, 2});
    engine.Step();
    EXPECT_TRUE(block->isWorked);
    const float triggered = Time::time();
    const int shaking = StepUntil([&] { return block->isMoving; }, 120);
    EXPECT_NEAR(Time::time() - triggered, 1.0f, 0.02f) << shaking;
    // One frame of falling at 1 unit/s would already cost about 0.017, so this tolerance shows the
    // block still at its start on the frame that sets isMoving.
    EXPECT_NEAR(block->transform()->position().y, 2, 1e-4f);
    const int falling = StepUntil([&] { return !block->gameObject()->activeSelf(); }, 120);
    ASSERT_GT(falling, 0);
    // It breaks once the probe below it reaches the ground: centre under 1.2 at 1 unit/s.
    EXPECT_NEAR(block->transform()->position().y, 1.2f, 0.03f);
    EXPECT_EQ(hero->Health(), 3);
}

TEST_F(StandFallingSpikedObjectTest, AnAfterTimeBlockIsBackAtItsStartOneSecondAfterTheTrigger) {
    Player* hero = MakeHero({1, 0});
    Manage(hero);
    StandFallingSpikedObject* block = Block({0, 2});
    block->respawnType = StandFallingSpikedObject::RespawnType::AfterTime;
    block->fallingDelay = 0.5f;
    engine.Step();
    ASSERT_TRUE(block->isWorked);
    engine.Run(45);  // falling for a quarter second
    EXPECT_TRUE(block->isMoving);
    EXPECT_LT(block->transform()->position().y, 1.9f);
    hero->transform()->SetPosition({10, 0, 0});  // out of reach, so it stays put once back
    // With the first step and the 45 frames this makes 61, just past one second since the trigger.
    engine.Run(15);
    EXPECT_FALSE(block->isWorked);
    EXPECT_FALSE(block->isMoving);
    EXPECT_TRUE(Near(block->transform()->position(), {0, 2, 0}, 1e-5f));
}

TEST_F(StandFallingSpikedObjectTest, CarriesTheHeroStandingOnItDown) {
    StandFallingSpikedObject* block = Block({0, 3});
    block->speed = 3;
    Player* hero = MakeHero({0, 3.6f});
    Manage(hero);
    ASSERT_GT(StepUntil([&] { return block->isMoving; }, 120), 0);
    // Twenty frames at speed 3 lower the block by about one unit, taking its top from 3.5 to near
    // 2.5.
    engine.Run(20);
    const float top = block->transform()->position().y + 0.5f;
    EXPECT_LT(top, 3.3f);
    EXPECT_NEAR(Feet(hero).y, top, 0.05f);
}

TEST_F(StandFallingSpikedObjectTest, FallingOnTheHeroHurtsIt) {
    Player* hero = MakeHero({0, 0});
    Manage(hero);
    StandFallingSpikedObject* block = Block({0, 2.5f});
    block->speed = 4;
    block->fallingDelay = 0.2f;
    ASSERT_GT(StepUntil([&] { return hero->Health() < 3; }, 120), 0);
    // Read on the very frame the health drops, so the harm falls within the fall and not within
    // the wait.
    EXPECT_TRUE(block->isMoving);
}

TEST_F(StandFallingSpikedObjectTest, TheLevelHaltHoldsItsCountdownAndItsFall) {
    Player* hero = MakeHero({1, 0});
    Manage(hero);
    StandFallingSpikedObject* block = Block({0, 2});
    engine.Step();
    engine.Run(30);
    block->IOnStopMovingOn();
    // About half of the one-second countdown has run by now. The halt lasts longer than the rest
    // of it, so a countdown that kept running would set isMoving here.
    engine.Run(60);
    EXPECT_FALSE(block->isMoving);
    block->IOnStopMovingOff();
    const int more = StepUntil([&] { return block->isMoving; }, 60);
    // The remaining half second is 30 frames; the halted time must not count towards it.
    EXPECT_NEAR(more, 30, 2);
}

}  // namespace
}  // namespace df::test

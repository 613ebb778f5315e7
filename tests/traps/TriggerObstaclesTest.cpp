/*
 * Checks a tripwire that holds its target obstacle back until the hero touches it, in two
 * settings: the target hidden at the start, or visible but harmless. The fixture leaves the
 * tripwire inactive; a test adjusts it, calls Start to wake it and make the hero, then moves the
 * hero onto it.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "player/HeroFixture.h"
#include "traps/GiveDamageToPlayer.h"
#include "traps/TriggerObstacles.h"

namespace df::test {
namespace {

class TriggerObstaclesTest : public HeroTest {
  protected:
    void SetUp() override {
        TileGround("Ground", -20, 20);
        obstacle = Solid("HiddenSpikes", {8, 0.5f}, {1, 1}, "Trigger");
        obstacle->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        spikes = obstacle->AddComponent<GiveDamageToPlayer>();
        // Set up inactive, as a scene does, so the targets are in place when it wakes.
        tripwire = Solid("Tripwire", {4, 0.5f}, {0.5f, 1}, "Trigger");
        tripwire->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        tripwire->SetActive(false);
        trigger = tripwire->AddComponent<TriggerObstacles>();
        trigger->targets = {obstacle};
    }
    Player* Start() {
        // Waking the tripwire is what puts the target into its waiting state, so settings such as
        // disableTargetOnStart have to be changed before this call.
        tripwire->SetActive(true);
        return MakeHero({0, 0});
    }

    GameObject* tripwire = nullptr;

    GameObject* obstacle = nullptr;
    GiveDamageToPlayer* spikes = nullptr;
    TriggerObstacles* trigger = nullptr;
};

TEST_F(TriggerObstaclesTest, TheObstaclesWaitHiddenUntilTheHeroTouchesTheTrigger) {
    Player* hero = Start();
    EXPECT_FALSE(obstacle->activeSelf());
    EXPECT_FALSE(spikes->enabled());
    // Waiting switches off the damage component but leaves the collider enabled.
    EXPECT_TRUE(obstacle->GetComponent<BoxCollider2D>()->enabled());
    hero->transform()->SetPosition({4, 0, 0});
    engine.Run(2);
    EXPECT_TRUE(trigger->isWorked);
    EXPECT_TRUE(obstacle->activeSelf());
    EXPECT_TRUE(spikes->enabled());
}

TEST_F(TriggerObstaclesTest, AVisibleTargetStaysInertUntilTriggeredAndWorksOnlyOnce) {
    trigger->disableTargetOnStart = false;
    Player* hero = Start();
    EXPECT_TRUE(obstacle->activeSelf());
    EXPECT_FALSE(spikes->enabled());
    hero->transform()->SetPosition({4, 0, 0});
    engine.Run(2);
    EXPECT_TRUE(spikes->enabled());
    // Hidden by hand, so that a second firing would give itself away by showing the obstacle
    // again.
    obstacle->SetActive(false);
    hero->transform()->SetPosition({0, 0, 0});
    engine.Run(2);
    hero->transform()->SetPosition({4, 0, 0});
    engine.Run(2);
    EXPECT_FALSE(obstacle->activeSelf());
}

}  // namespace
}  // namespace df::test

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ShippedTemplate.h"
#include "enemies/EnemyFixture.h"
#include "player/GhostSprites.h"

namespace df::test {
namespace {

// The shipped hero in the small enemy level, with a floor long enough for a boosted run.
class ShippedGhostTrailTest : public EnemyWorld {
  protected:
    void SetUp() override {
        Floor(-10, 90);
        GameObject* o = PlaceShippedTemplate("templates/heroes/Hero1", {0, 0});
        ASSERT_NE(o, nullptr);
        GameObject* start = GameObject::Create("Start");
        start->SetTag("StartPoint");
        hero = o->GetComponent<Player>();
        trail = o->GetComponent<GhostSprites>();
        ASSERT_NE(trail, nullptr) << "the shipped hero has no after-image trail";
        ASSERT_NE(StartShippedLevelPool(), nullptr);
        Begin();
    }
    GhostSprites* trail = nullptr;
};

// Running normally leaves no trail; the speed power-up's boost leaves after-images behind the
// running hero, never more than the trail holds, and they go when the boost ends.
TEST_F(ShippedGhostTrailTest, TheSpeedBoostLeavesAfterImagesBehindTheRunningHero) {
    LogCapture log;
    hero->MoveRight();
    StepSeconds(0.5f);
    EXPECT_TRUE(trail->ghostList.empty());
    PlaceShippedTemplate("templates/items/SpeedItem", {X(hero) + 1, 0.4f});
    ASSERT_GT(StepUntil([&] { return !trail->ghostList.empty(); }, 60), 0)
        << "the boost left no trail";
    StepSeconds(0.5f);
    ASSERT_FALSE(trail->ghostList.empty());
    EXPECT_LE(static_cast<int>(trail->ghostList.size()), trail->trailSize);
    for (const Ref<GameObject>& ghost : trail->ghostList) {
        ASSERT_TRUE(ghost);
        EXPECT_LE(ghost->transform().position().x, X(hero) + 1e-4f);
    }
    EXPECT_LT(trail->ghostList.front()->transform().position().x, X(hero) - 0.2f)
        << "the oldest after-image is not behind the hero";
    // The item's boost lasts 10 s.
    StepSeconds(9.5f);
    EXPECT_GT(StepUntil([&] { return trail->ghostList.empty(); }, 60), 0)
        << "the trail outlived the boost";
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

}  // namespace
}  // namespace df::test

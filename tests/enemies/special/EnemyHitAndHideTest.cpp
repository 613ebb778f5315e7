#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/special/EnemyHitAndHide.h"
#include "enemies/special/PooledEnemyWorld.h"
#include "platform/physics2d/Physics2D.h"

namespace df::test {
namespace {

class EnemyHitAndHideTest : public PooledEnemyWorld {
  protected:
    // What a dart probing at the plant would find.
    static bool Reachable(const EnemyHitAndHide* plant) {
        return Physics2D::OverlapPoint(Feet(plant) + Vector2(0, 0.4f),
                                       LayerMask::GetMask("Enemies")) != nullptr;
    }
};

// The shipped plant hides out of reach until the hero is near, then shows itself for 2 s,
// spits a seed that hurts him, and hides for 1 to 2 s before the next show.
TEST_F(EnemyHitAndHideTest, ThePlantShowsSpitsAtTheHeroAndHides) {
    Play({-20, 0});
    LogCapture log;
    auto* plant = Place<EnemyHitAndHide>("templates/enemies/Hider", {3, 0});
    ASSERT_NE(plant, nullptr);
    const int start = hero->Health();
    StepSeconds(1);
    EXPECT_FALSE(Reachable(plant));
    hero->transform()->SetPosition({-2, 0, 0});
    engine.Step();
    EXPECT_TRUE(Reachable(plant));
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, static_cast<int>(3 / kFrame)), 0);
    const int hidden = StepUntil([&] { return !Reachable(plant); }, static_cast<int>(3 / kFrame));
    ASSERT_GT(hidden, 0);
    const int shown = StepUntil([&] { return Reachable(plant); }, static_cast<int>(3 / kFrame));
    EXPECT_GE(static_cast<float>(shown) * kFrame, 1 - 2 * kFrame);
    EXPECT_LE(static_cast<float>(shown) * kFrame, 2 + 2 * kFrame);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

// Darts pass a hidden plant; a shown one dies of two and falls away.
TEST_F(EnemyHitAndHideTest, OnlyAShownPlantCanBeKilled) {
    Play({-20, 0});
    auto* plant = Place<EnemyHitAndHide>("templates/enemies/Hider", {0, 0});
    ASSERT_NE(plant, nullptr);
    engine.Step();
    ThrowDart({-1.5f, 0.4f}, {1, 0});
    StepSeconds(0.5f);
    EXPECT_EQ(plant->currentHealth, plant->health);

    hero->transform()->SetPosition({-4, 0, 0});
    ASSERT_GT(StepUntil([&] { return Reachable(plant); }, 10), 0);
    const Ref<GameObject> body = plant->gameObject();
    for (int dart = 0; dart < 2; ++dart) {
        ThrowDart({-1.5f, 0.5f}, {1, 0});
        StepSeconds(0.4f);
    }
    EXPECT_TRUE(plant->isDead);
    EXPECT_FALSE(Reachable(plant));
    StepSeconds(1.1f);
    EXPECT_FALSE(body);
}

}  // namespace
}  // namespace df::test

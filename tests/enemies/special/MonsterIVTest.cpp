#include <algorithm>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/special/MonsterIV.h"
#include "enemies/special/PooledEnemyWorld.h"
#include "platform/render/LineRenderer.h"

namespace df::test {
namespace {

class MonsterIVTest : public PooledEnemyWorld {};

// The shipped imp hurts the hero it bounces onto and bounces on under its anchor, its line
// running up to the anchor.
TEST_F(MonsterIVTest, TheImpBouncesOnItsSpringAndHurtsByTouch) {
    Play({0, 0});
    LogCapture log;
    GameObject* root = PlaceShippedTemplate("templates/enemies/SpringImp", {0, 4});
    ASSERT_NE(root, nullptr);
    auto* imp = Find<MonsterIV>(root);
    const int start = hero->Health();
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, static_cast<int>(2 / kFrame)), 0);
    float low = Y(imp), high = Y(imp);
    for (int i = 0; i < static_cast<int>(3 / kFrame); ++i) {
        engine.Step();
        low = std::min(low, Y(imp));
        high = std::max(high, Y(imp));
    }
    EXPECT_GT(high - low, 0.5f);
    EXPECT_LT(high, 4);
    const auto* line = imp->GetComponent<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0).y, 4);
    EXPECT_EQ(line->GetPosition(1).y, Y(imp));
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

// A dart tears it off: thrown up with its line gone, hurting no one, removed a second later.
TEST_F(MonsterIVTest, ADartTearsTheImpOff) {
    Play({-20, 0});
    GameObject* root = PlaceShippedTemplate("templates/enemies/SpringImp", {0, 4});
    ASSERT_NE(root, nullptr);
    auto* imp = Find<MonsterIV>(root);
    engine.Step();
    const Ref<GameObject> body = imp->gameObject();
    const Vector2 at = Feet(imp);
    ThrowDart({at.x - 0.7f, at.y - 0.6f}, {1, 0});
    ASSERT_GT(StepUntil([&] { return imp->isDead; }, 30), 0);
    const float hitY = Y(imp);
    StepSeconds(0.15f);
    EXPECT_GT(Y(imp), hitY);
    EXPECT_FALSE(imp->GetComponent<LineRenderer>()->enabled());
    StepSeconds(0.9f);
    EXPECT_FALSE(body);
}

}  // namespace
}  // namespace df::test

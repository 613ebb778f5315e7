/*
 * Checks the shake component on a plain object resting at (2, 3, 0). Each test starts a shake with
 * DoShake, steps the engine frame by frame and watches the position, the Shaking flag and the
 * remaining ShakeIntensity.
 */
#include <functional>

#include <gtest/gtest.h>

#include "enemies/ShakingHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace df::test {
namespace {

class ShakingHelperTest : public ::testing::Test {
  protected:
    ShakingHelperTest() {
        GameObject* o = GameObject::Create("Shaken");
        o->transform().SetPosition({2, 3, 0});
        shaker = o->AddComponent<ShakingHelper>();
        engine.Step();
    }
    Vector3 Position() const { return shaker->transform()->position(); }
    // Returns how many steps it took, counting from 1, or -1 when the limit runs out. The
    // condition is tested only after a step, so one that already holds still costs a frame.
    int StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine.Step();
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    Engine engine;
    ShakingHelper* shaker = nullptr;
};

TEST_F(ShakingHelperTest, OneShakeJittersForTenFramesWithinTheIntensity) {
    shaker->DoShake(false);
    EXPECT_TRUE(shaker->Shaking);
    bool moved = false;
    for (int f = 0; f < 10; ++f) {
        engine.Step();
        const float off = Vector3::Distance(Position(), {2, 3, 0});
        EXPECT_LE(off, 0.2f + 1e-4f);
        // Gathered over all ten frames, since a single random offset could be zero.
        moved = moved || off > 0;
    }
    EXPECT_TRUE(moved);
    // The last cycle may run one frame over by rounding, never more.
    const int over = StepUntil([&] { return !shaker->Shaking; }, 3);
    ASSERT_GT(over, 0);
    const Vector3 rest = Position();
    engine.Run(5);
    EXPECT_EQ(Position(), rest);
}

TEST_F(ShakingHelperTest, LoopingShakeStartsOverUntilStopped) {
    shaker->DoShake(true);
    // 40 frames outlast several ten-frame shakes, so only a loop can still be running.
    engine.Run(40);
    EXPECT_TRUE(shaker->Shaking);
    EXPECT_GT(shaker->ShakeIntensity, 0);
    shaker->StopShake();
    EXPECT_FALSE(shaker->Shaking);
    EXPECT_FALSE(shaker->isLoop);
    // StopShake clears both flags at once, but the intensity is given these frames to run out.
    engine.Run(12);
    EXPECT_LE(shaker->ShakeIntensity, 0);
    EXPECT_FALSE(shaker->Shaking);
}

TEST_F(ShakingHelperTest, ARunningShakeIsNotRestarted) {
    shaker->DoShake(false);
    engine.Run(5);
    const float intensity = shaker->ShakeIntensity;
    shaker->DoShake(true);
    // The second call is ignored as a whole: it neither turns looping on nor refills the
    // half-spent intensity.
    EXPECT_FALSE(shaker->isLoop);
    EXPECT_FLOAT_EQ(shaker->ShakeIntensity, intensity);
}

}  // namespace
}  // namespace df::test

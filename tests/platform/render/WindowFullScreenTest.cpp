#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>

#include "platform/render/Window.h"

namespace df::test {
namespace {

// SDL's dummy video driver: a real window back end with no display behind it.
class DummyVideoWindow : public ::testing::Test {
  protected:
    static constexpr int kSlack = 4;
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

    static void ExpectSixteenByNine(const Window& w, const char* when) {
        const Window::Area a = w.canvasArea();
        ASSERT_GT(a.width, 0) << when;
        EXPECT_NEAR(static_cast<double>(a.width) / a.height, 16.0 / 9.0, 0.01) << when;
        // Centred, with the bars on one axis only, never stretched over the output.
        // (SDL keeps the offsets in whole canvas units: a few pixels of rounding.)
        EXPECT_LE(a.width, w.width()) << when;
        EXPECT_LE(a.height, w.height()) << when;
        EXPECT_TRUE(std::abs(a.width - w.width()) <= kSlack ||
                    std::abs(a.height - w.height()) <= kSlack)
            << when;
        EXPECT_NEAR(a.x * 2 + a.width, w.width(), kSlack) << when;
        EXPECT_NEAR(a.y * 2 + a.height, w.height(), kSlack) << when;
    }
};

TEST_F(DummyVideoWindow, FullScreenOnAndOffKeepsTheCanvasSixteenByNine) {
    Window::Options options;
    options.width = 900;
    options.height = 700;
    Window w(options);
    ASSERT_FALSE(w.headless());
    ExpectSixteenByNine(w, "windowed, taller than 16:9");

    w.SetFullScreen(true);
    EXPECT_TRUE(w.fullScreen());
    EXPECT_NE(w.height(), 700);  // the output became the screen's
    ExpectSixteenByNine(w, "full screen");
    w.SetIntegerScaling(true);
    ExpectSixteenByNine(w, "full screen, integer scaling on a screen below one canvas");

    w.SetFullScreen(false);
    EXPECT_FALSE(w.fullScreen());
    ExpectSixteenByNine(w, "back in the window");
}

TEST_F(DummyVideoWindow, IntegerScalingUsesWholeMultiplesWhenTheOutputHoldsTheCanvas) {
    Window::Options options;
    options.width = 2000;
    options.height = 1000;
    options.integerScaling = true;
    Window w(options);
    ASSERT_FALSE(w.headless());
    const Window::Area a = w.canvasArea();
    EXPECT_EQ(a.width, 1280);
    EXPECT_EQ(a.height, 720);
    w.SetIntegerScaling(false);
    EXPECT_EQ(w.canvasArea().height, 1000);  // fitted: 1777x1000
    ExpectSixteenByNine(w, "fitted");
}

}  // namespace
}  // namespace df::test

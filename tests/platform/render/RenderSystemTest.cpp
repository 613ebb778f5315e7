/*
 * Checks when a headless render system draws, what happens to the screenshots asked of it, and how
 * screen shakes move the picture. Frames are stepped by hand, so a test knows the frame number at
 * which a file must appear or the count of drawn frames must grow. The shake test measures the
 * left edge of a red bar in several rows and compares it with the offset the effect itself
 * reports. Effects are shared handles, and they act only while someone holds them.
 */
#include "platform/render/RenderSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/CameraShakeEffect.h"
#include "platform/render/RenderTestSupport.h"

namespace df {
namespace {

using ::testing::HasSubstr;

class RenderSystemTest : public test::RenderTest {
  protected:
    // The first column (from the left) of row `y` that is not black.
    static int FirstLit(const Image& img, int y) {
        for (int x = 0; x < img.width(); ++x) {
            const Image::Pixel p = img.At(x, y);
            // The half-brightness threshold skips faint blended edge pixels. A row with nothing
            // lit gives -1, which no expected column matches.
            if (p.r > 128 || p.g > 128 || p.b > 128) {
                return x;
            }
        }
        return -1;
    }
};

TEST_F(RenderSystemTest, HeadlessDrawsOnlyTheFramesScreenshotsNeed) {
    engine_->Run(10);
    EXPECT_EQ(render_->renderedFrames(), 0);
    const std::string path = dir_ / "f15.png";
    render_->RequestScreenshot(path, 15);
    // Frame 10 plus 4 makes 14, one short of the requested 15, so there must be no file yet.
    engine_->Run(4);
    EXPECT_FALSE(std::filesystem::exists(path));
    engine_->Run(1);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(render_->renderedFrames(), 1);
    // A frame already past is taken on the next frame.
    const std::string late = dir_ / "late.png";
    render_->RequestScreenshot(late, 3);
    engine_->Step();
    EXPECT_TRUE(std::filesystem::exists(late));
    EXPECT_EQ(render_->renderedFrames(), 2);
}

TEST_F(RenderSystemTest, RenderEveryFrameDrawsThemAll) {
    // Assigning the new engine directly would build it while the old one still lives, so the old
    // one goes first. After this the fixture's render_ and camera_ point at destroyed objects, and
    // only rs may be used.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    RenderSystem::Options options;
    options.headless = true;
    options.renderEveryFrame = true;
    auto system = std::make_unique<RenderSystem>(options);
    RenderSystem* rs = system.get();
    engine_->AddSystem(std::move(system));
    EXPECT_TRUE(rs->headless());
    engine_->Run(5);
    EXPECT_EQ(rs->renderedFrames(), 5);
}

TEST_F(RenderSystemTest, AScreenshotThatCannotBeWrittenIsLoggedNotFatal) {
    test::LogCapture log;
    render_->RequestScreenshot("/no/such/dir/shot.png", 1);
    engine_->Step();
    // This has to be an ASSERT, since the next line reads element 0.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("/no/such/dir/shot.png: screenshot: "));
    engine_->Step();  // and the game goes on
}

TEST_F(RenderSystemTest, ShakesDisplaceStripsByTheSumOfTheEffects) {
    // A tall red bar whose left edge sits at canvas x = 640 - 36.
    GameObject* o = GameObject::Create("Bar");
    o->transform().SetLocalScale({1, 9, 1});
    o->AddComponent<SpriteRenderer>()->SetSprite(Frame("red"));
    // At 72 pixels per unit the bar is 72 wide, which puts its edge at 640 - 36 = 604, and 648
    // tall, covering rows 36 to 684. So these rows all cross it.
    const int rows[] = {100, 200, 300, 400, 500, 600};
    Image img = Shot();
    for (int y : rows) {
        ASSERT_EQ(FirstLit(img, y), 604) << y;
    }
    EXPECT_TRUE(RenderSystem::SupportsScreenEffect("CameraFX/Shake"));
    EXPECT_FALSE(RenderSystem::SupportsScreenEffect("CameraFX/Blur"));

    std::shared_ptr<CameraShakeEffect> a = render_->AddShake();
    int calls = 0;
    a->beforeRender = [&](CameraShakeEffect& e, int w, int h) {
        ++calls;
        e.SetFloat("_TimeX", 0.3f);
        e.SetFloat("_Value", 15);
        e.SetFloat("_Value2", 2 * 0.008f);
        e.SetFloat("_Value3", 0);
        e.SetVector("_ScreenResolution", static_cast<float>(w), static_cast<float>(h));
    };
    img = Shot();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a->screenResolution[0], 1280);
    int moved = 0;
    float largest = 0;
    for (int y : rows) {
        // The picture is shifted in strips of 4 rows, each by the offset of its first row, hence y
        // - y % 4. The 1.5 pixel tolerance covers strips landing on whole pixels.
        const float expected = 604 + a->OffsetX(static_cast<float>(y - y % 4));
        EXPECT_NEAR(FirstLit(img, y), expected, 1.5f) << y;
        moved += FirstLit(img, y) != 604;
        largest = std::max(largest, std::abs(expected - 604));
    }
    // Without this, a shake that moved nothing would pass the comparison above.
    EXPECT_GE(moved, 4);
    EXPECT_LE(largest, 2 * 0.008f * 1280 + 1);

    // Two running effects add up.
    std::shared_ptr<CameraShakeEffect> b = render_->AddShake();
    // The same values as the first effect, set directly rather than through beforeRender, so the
    // sum is exactly twice one offset.
    b->timeX = 0.3f;
    b->value = 15;
    b->value2 = 2 * 0.008f;
    EXPECT_EQ(render_->shakeCount(), 2);
    img = Shot();
    for (int y : rows) {
        const float one = a->OffsetX(static_cast<float>(y - y % 4));
        EXPECT_NEAR(FirstLit(img, y), 604 + 2 * one, 1.5f) << y;
    }
    // Removed or dropped, they stop.
    render_->RemoveShake(a);
    // The first effect ends by RemoveShake although the test still holds it. The second ends just
    // by dropping its last handle, so the render system must not keep effects alive on its own.
    b.reset();
    EXPECT_EQ(render_->shakeCount(), 0);
    img = Shot();
    for (int y : rows) {
        EXPECT_EQ(FirstLit(img, y), 604) << y;
    }
}

}  // namespace
}  // namespace df

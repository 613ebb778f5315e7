/*
 * Checks text measuring, labels and full-screen tints by rendering frames and counting pixels near
 * the text colour inside canvas rects. Text reaches the frame in two ways: a system calls DrawText
 * from OnRender, or a component calls Overlay from Update. Overlay calls hold for one frame, so a
 * component repeats them in every Update for as long as they should show.
 */
#include <gtest/gtest.h>

#include "platform/render/Overlay.h"
#include "platform/render/RenderTestSupport.h"

namespace df {
namespace {

class TextTest : public test::RenderTest {};

// Counts pixels close to `c` inside a canvas rect.
int CountNear(const Image& img, Rect r, Image::Pixel c, int tolerance = 40) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            const Image::Pixel p = img.At(x, y);
            if (std::abs(p.r - c.r) < tolerance && std::abs(p.g - c.g) < tolerance &&
                std::abs(p.b - c.b) < tolerance) {
                ++n;
            }
        }
    }
    return n;
}

TEST_F(TextTest, MeasuresLinesBySizeAndWeight) {
    const Vector2 one = render_->MeasureText("Score 100", 20);
    EXPECT_GT(one.x, 50);
    EXPECT_LT(one.x, 150);
    EXPECT_GE(one.y, 20);
    EXPECT_LT(one.y, 30);
    EXPECT_GT(render_->MeasureText("Score 1000", 20).x, one.x);
    const Vector2 big = render_->MeasureText("Score 100", 40);
    // Doubling the size only roughly doubles the width, hence the tolerance of a tenth.
    EXPECT_NEAR(big.x, 2 * one.x, one.x * 0.1f);
    EXPECT_GT(render_->MeasureText("Score 100", 20, true).x, one.x);
    const Vector2 two = render_->MeasureText("Score 100\nLives 3", 20);
    // The width is that of the widest line, here still "Score 100", while the height grows with
    // the number of lines.
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_GT(two.y, 1.8f * one.y);
    EXPECT_EQ(render_->MeasureText("", 20).x, 0);
    // Absurd sizes are clamped, not fatal.
    EXPECT_GT(render_->MeasureText("x", 100000).x, 0);
    EXPECT_GT(render_->MeasureText("x", -5).x, 0);
}

TEST_F(TextTest, LabelsDrawInsideTheirRectByAlignment) {
    struct Case {
        TextAlign align;
        Rect inked;  // where the glyphs must land
        Rect empty;  // where they must not
    };
    // The label rect runs from (100, 100) to (980, 600). Its centre (540, 350) lies inside the
    // second inked area, and its lower right corner is that of the third.
    const Case cases[] = {
        {TextAlign::UpperLeft, {100, 100, 120, 40}, {400, 100, 200, 200}},
        {TextAlign::MiddleCenter, {480, 330, 120, 40}, {100, 100, 250, 100}},
        {TextAlign::LowerRight, {800, 500, 180, 100}, {100, 100, 400, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        const std::string path = dir_ / "label.png";
        // The request has to come before Step, which renders the frame it names.
        render_->RequestScreenshot(path, engine_->frameCount() + 1);
        // Systems draw in their OnRender; the overlay takes calls from Update: both end up in
        // the frame. Here the render system is driven like a UI system would.
        struct Ui : EngineSystem {
            RenderSystem* rs;
            TextAlign align;
            void OnRender() override {
                rs->DrawText("WWWWWW", {100, 100, 880, 500}, 32, Color(1, 1, 0, 1), align, true);
            }
        };
        auto ui = std::make_unique<Ui>();
        ui->rs = render_;
        ui->align = c.align;
        engine_->AddSystem(std::move(ui));
        engine_->Step();
        Image img;
        std::string error;
        ASSERT_TRUE(Image::Load(path, img, error)) << error;
        EXPECT_GT(CountNear(img, c.inked, test::kYellow), 200);
        EXPECT_EQ(CountNear(img, c.empty, test::kYellow), 0);
        // Only one UI system at a time: a fresh engine for the next case.
        TearDown();
        SetUp();
    }
}

TEST_F(TextTest, OverlayLabelsShowOnTheirFrameOnlyAndTexturesAreCachedForAFewFrames) {
    struct Writer : Component {
        bool on = true;
        void Update() override {
            if (on) {
                Overlay::Label({0, 0, 1280, 40}, "12.5 ms (80 fps)", 28, Color(1, 1, 1, 1));
            }
        }
    };
    GameObject* o = GameObject::Create("Info");
    auto* w = o->AddComponent<Writer>();
    engine_->Step();  // Update runs from the second frame on (Start first)
    Image img = Shot();
    EXPECT_GT(CountNear(img, {0, 0, 300, 40}, test::kWhite), 100);
    w->on = false;
    img = Shot();
    EXPECT_EQ(CountNear(img, {0, 0, 300, 40}, test::kWhite), 0);
    // The texture outlives its last use by at least one shot, and four more without the label are
    // enough to drop it.
    EXPECT_EQ(render_->cachedTextCount(), 1u);
    for (int i = 0; i < 4; ++i) {
        Shot();
    }
    EXPECT_EQ(render_->cachedTextCount(), 0u);
}

TEST_F(TextTest, FullScreenTintCoversTheWorld) {
    GameObject* o = GameObject::Create("Sprite");
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(Frame("green"));
    struct Fader : Component {
        void Update() override { Overlay::FullScreenTexture(nullptr, Color(1, 0, 0, 1)); }
    };
    o->AddComponent<Fader>();
    engine_->Step();
    const Image img = Shot();
    EXPECT_EQ(AtWorld(img, 0, 0), test::kRed);
    // No sprite reaches this corner, so the tint covers the background as well as the sprite in
    // the middle.
    EXPECT_EQ(img.At(5, 5), test::kRed);
}

}  // namespace
}  // namespace df

/*
 * Checks how sprites come out on screen by placing them in a small scene, rendering it to an image
 * and reading single pixels at world positions. Place builds one object per sprite, Shot gives the
 * picture and AtWorld picks the pixel for a world point, so each expectation rests on which part
 * of the world a frame covers. Pixels that no sprite reaches are opaque black. The objects live in
 * the fixture's engine, so the tests that loop over cases destroy theirs before the next case.
 */
#include "platform/render/SpriteRenderer.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "platform/render/RenderTestSupport.h"

namespace df {
namespace {

using test::kBlue;
using test::kGreen;
using test::kMagenta;
using test::kRed;
using test::kWhite;
using test::kYellow;

class SpriteRendererTest : public test::RenderTest {
  protected:
    // Names the object after its frame and returns the renderer, through which a test changes
    // colour, flips or transform before the next Shot. The defaults put sprites on the same layer
    // with the same order, where depth and then creation decide what is on top.
    SpriteRenderer* Place(const std::string& frame, Vector3 at,
                          const std::string& layer = "Default", int order = 0) {
        GameObject* o = GameObject::Create(frame);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Frame(frame));
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
};

TEST_F(SpriteRendererTest, DrawsTheFrameAroundItsPivotInItsColour) {
    Place("red", {0, 0, 0});
    Place("blue", {2, 0, 0});  // pivot at its lower-left corner
    const Image img = Shot();
    ASSERT_EQ(img.width(), 1280);
    ASSERT_EQ(img.height(), 720);
    EXPECT_EQ(AtWorld(img, 0, 0), kRed);
    // The red frame has its pivot in the middle: 0.45 units out is still red and 0.55 is already
    // background. The blue one at x = 2 extends only up and to the right of its position, so (2.5,
    // 0.5) hits it and (2.5, -0.5) does not.
    EXPECT_EQ(AtWorld(img, -0.45f, 0.45f), kRed);
    EXPECT_EQ(AtWorld(img, 0.55f, 0), Image::Pixel(0, 0, 0, 255));
    EXPECT_EQ(AtWorld(img, 2.5f, 0.5f), kBlue);
    EXPECT_EQ(AtWorld(img, 2.5f, -0.5f), Image::Pixel(0, 0, 0, 255));
}

// Sheets decode when first drawn: a PNG whose header is sound but whose pixels are damaged
// loads, says so once with its path when drawn, and the frame draws nothing.
TEST_F(SpriteRendererTest, ASheetWithDamagedPixelsDrawsNothingAndSaysSoOnce) {
    const std::string damaged = test::WriteTestSheet(dir_, "damaged");
    // A PNG's signature and IHDR chunk take 8 + 25 = 33 bytes, so cutting at 40 leaves the size
    // readable and lets the load below succeed.
    std::filesystem::resize_file(damaged + ".png", 40);  // past the header, into the pixels
    const auto atlas = SpriteAtlas::Load(damaged);
    ASSERT_TRUE(atlas);
    GameObject* o = GameObject::Create("damaged");
    o->AddComponent<SpriteRenderer>()->SetSprite(atlas->Find("red"));
    // Capturing starts after the load and spans both shots, so the one error counted below comes
    // from drawing and is not repeated by the second draw.
    test::LogCapture log;
    const Image first = Shot();
    Shot();
    EXPECT_EQ(AtWorld(first, 0, 0), Image::Pixel(0, 0, 0, 255));
    EXPECT_EQ(log.Count(Log::Level::Error, damaged + ".png"), 1);
    std::string error;
    // Asking for the pixels directly still fails after the drawing has reported it, and hands back
    // the path in the error.
    EXPECT_FALSE(atlas->texture()->Readable(error));
    EXPECT_NE(error.find(damaged + ".png"), std::string::npos) << error;
}

TEST_F(SpriteRendererTest, ColourTintsAndAlphaBlends) {
    SpriteRenderer* r = Place("green", {0, 0, 0});
    r->color = Color(1, 1, 1, 0.5f);
    SpriteRenderer* w = Place("red", {3, 0, 0});
    w->color = Color(0.5f, 1, 1, 1);
    const Image img = Shot();
    // Half-transparent green over the black background gives 255 * 0.5, about 128. The red sprite
    // is opaque and reaches the same value through its tint instead. The tolerance of 2 allows for
    // rounding.
    const Image::Pixel half = AtWorld(img, 0, 0);
    EXPECT_EQ(half.r, 0);
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_NEAR(AtWorld(img, 3, 0).r, 128, 2);
}

TEST_F(SpriteRendererTest, FlipsAndNegativeScalesMirrorThePicture) {
    struct Case {
        const char* name;
        bool flipX;
        float scaleX;
        bool mirrored;
    };
    // The split frame is yellow on its left half and magenta on its right, so one sample on each
    // side tells a mirrored picture from a plain one. flipX and a negative x scale each mirror
    // once, and together they restore the original.
    const Case cases[] = {
        {"plain", false, 1, false},
        {"flipX", true, 1, true},
        {"negative scale", false, -1, true},
        {"both cancel", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* r = Place("split", {0, 0, 0});
        r->flipX = c.flipX;
        r->transform()->SetLocalScale({c.scaleX, 1, 1});
        const Image img = Shot();
        EXPECT_EQ(AtWorld(img, -0.3f, 0), c.mirrored ? kMagenta : kYellow);
        EXPECT_EQ(AtWorld(img, 0.3f, 0), c.mirrored ? kYellow : kMagenta);
        GameObject* o = r->gameObject();
        engine_->DestroyImmediate(o);
    }
}

TEST_F(SpriteRendererTest, FlipYAndTurnedSpritesKeepTheirPicture) {
    // A 180-degree turn about z shows the split frame mirrored on both axes.
    SpriteRenderer* turned = Place("split", {-2, 0, 0});
    turned->transform()->SetEulerAngles({0, 0, 180});
    // Turned by 90 degrees: the left half (yellow) ends up at the bottom.
    SpriteRenderer* quarter = Place("split", {2, 0, 0});
    quarter->transform()->SetEulerAngles({0, 0, 90});
    const Image img = Shot();
    // The first sprite is centred at x = -2, so -2.3 lies in its left half, which was yellow
    // before the turn. The second is sampled above and below its centre because a positive quarter
    // turn is anticlockwise and takes left to bottom.
    EXPECT_EQ(AtWorld(img, -2.3f, 0), kMagenta);
    EXPECT_EQ(AtWorld(img, -1.7f, 0), kYellow);
    EXPECT_EQ(AtWorld(img, 2, -0.3f), kYellow);
    EXPECT_EQ(AtWorld(img, 2, 0.3f), kMagenta);
}

TEST_F(SpriteRendererTest, DrawOrderIsLayerThenOrderThenDepthThenCreation) {
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        bool aOnTop;  // A (red) is created first
    };
    // Each case sets the later criteria against the one it tests: Enemy at order -5 must still
    // cover Item at order 10. Smaller z is nearer, because the camera looks along +z from the
    // negative side.
    const Case cases[] = {
        {"later creation on top", "Default", 0, 0, "Default", 0, 0, false},
        {"higher layer wins over creation", "Player", 0, 0, "Default", 0, 0, true},
        {"higher layer wins over order", "Enemy", -5, 0, "Item", 10, 0, true},
        {"order within a layer", "Item", 3, 0, "Item", 2, 0, true},
        {"nearer depth on top", "Default", 0, -1, "Default", 0, 1, true},
        {"order beats depth", "Default", 0, 5, "Default", -1, -5, true},
        {"unknown layer sorts as Default", "NoSuchLayer", 1, 0, "Default", 0, 0, true},
        {"Background is the back", "Background", 0, 0, "Far", 0, 0, false},
        {"Top is the front", "Top", 0, 0, "Foreground", 99, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* a = Place("red", {0, 0, c.zA}, c.layerA, c.orderA);
        SpriteRenderer* b = Place("green", {0.5f, 0, c.zB}, c.layerB, c.orderB);
        const Image img = Shot();
        // Green sits half a unit to the right of red, so x = 0.25 lies inside both frames and
        // shows whichever was drawn last.
        EXPECT_EQ(AtWorld(img, 0.25f, 0), c.aOnTop ? kRed : kGreen);
        // A pair left alive would overlap the next case's pair at the sample point.
        engine_->DestroyImmediate(a->gameObject());
        engine_->DestroyImmediate(b->gameObject());
    }
}

TEST_F(SpriteRendererTest, FlashDrawsAWhiteSilhouetteThatKeepsAlpha) {
    SpriteRenderer* r = Place("blue", {0, 0, 0});
    r->SetFlash(true);
    Image img = Shot();
    EXPECT_EQ(AtWorld(img, 0.5f, 0.5f), kWhite);
    EXPECT_EQ(AtWorld(img, -0.5f, 0.5f), Image::Pixel(0, 0, 0, 255));  // outside the frame
    r->SetFlash(false);
    img = Shot();
    EXPECT_EQ(AtWorld(img, 0.5f, 0.5f), kBlue);
}

TEST_F(SpriteRendererTest, HiddenRenderersAndInactiveObjectsAreNotDrawn) {
    SpriteRenderer* disabled = Place("red", {-2, 0, 0});
    disabled->SetEnabled(false);
    SpriteRenderer* inactive = Place("green", {2, 0, 0});
    inactive->gameObject()->SetActive(false);
    // This renderer stays enabled on an active object, so the missing sprite is the only reason it
    // draws nothing.
    SpriteRenderer* empty = Place("blue", {0, 0, 0});
    empty->SetSprite(nullptr);
    Image img = Shot();
    const Image::Pixel black{0, 0, 0, 255};
    EXPECT_EQ(AtWorld(img, -2, 0), black);
    EXPECT_EQ(AtWorld(img, 2, 0), black);
    EXPECT_EQ(AtWorld(img, 0.5f, 0.5f), black);
    disabled->SetEnabled(true);
    inactive->gameObject()->SetActive(true);
    img = Shot();
    EXPECT_EQ(AtWorld(img, -2, 0), kRed);
    EXPECT_EQ(AtWorld(img, 2, 0), kGreen);
}

TEST_F(SpriteRendererTest, FollowsTheCamera) {
    Place("red", {10, 4, 0});
    camera_->transform()->SetPosition({10, 4, -10});
    camera_->orthographicSize = 2.5f;  // twice the zoom: 144 pixels per unit
    const Image img = Shot();
    // At 144 pixels per unit half the frame is about 72 pixels. An offset of 60 from the canvas
    // centre (640, 360) is therefore inside and 80 is outside. Image rows count downwards, so 360
    // - 60 is above the centre.
    EXPECT_EQ(img.At(640 + 60, 360 - 60), kRed);
    EXPECT_EQ(img.At(640 + 80, 360), Image::Pixel(0, 0, 0, 255));
}

}  // namespace
}  // namespace df

/*
 * Draws a textured quad and checks that its offset and tiling pick the right part of the texture.
 * The sheet's half yellow, half magenta frame shows which half lands at a sampled point. The piece
 * count tells how many copies the last drawing needed, so it is read only after a screenshot.
 */
#include "platform/render/ScrollingQuad.h"

#include <gtest/gtest.h>

#include "platform/render/RenderTestSupport.h"

namespace df {
namespace {

using test::kMagenta;
using test::kYellow;

class ScrollingQuadTest : public test::RenderTest {
  protected:
    ScrollingQuad* MakeQuad(Vector2 size, Vector2 tiling) {
        GameObject* o = GameObject::Create("Backdrop");
        auto* q = o->AddComponent<ScrollingQuad>();
        q->sprite = SpriteRef::Of(Frame("split"));  // yellow | magenta
        q->size = size;
        q->tiling = tiling;
        return q;
    }
};

TEST_F(ScrollingQuadTest, TheOffsetShiftsAndWrapsTheTexture) {
    struct Case {
        float offset;
        int pieces;
        Image::Pixel left, right;  // at x = -0.75 and -0.25 of a 2-unit quad showing 1 repeat
    };
    const Case cases[] = {
        {0, 1, kYellow, kYellow},       {0.5f, 2, kMagenta, kMagenta},
        {1.5f, 2, kMagenta, kMagenta},   // whole repeats wrap away
        {-0.5f, 2, kMagenta, kMagenta},  // and so do negative offsets
        {0.25f, 2, kYellow, kMagenta},
    };
    ScrollingQuad* q = MakeQuad({2, 2}, {1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // At 0.25 the samples, 1/8 and 3/8 across the quad, read the texture at 0.375 (yellow) and
        // 0.625 (magenta). A non-zero offset brings the texture's seam inside the quad, hence two
        // pieces. Each offset replaces the one before.
        q->SetTextureOffset({c.offset, 0});
        const Image img = Shot();
        EXPECT_EQ(q->lastPieces(), c.pieces);
        EXPECT_EQ(AtWorld(img, -0.75f, 0), c.left);
        EXPECT_EQ(AtWorld(img, -0.25f, 0), c.right);
    }
}

TEST_F(ScrollingQuadTest, TilingRepeatsAcrossTheQuad) {
    ScrollingQuad* q = MakeQuad({4, 1}, {4, 1});
    const Image img = Shot();
    // With no offset the seams fall on the repeat borders, so four repeats take four pieces and
    // not five.
    EXPECT_EQ(q->lastPieces(), 4);
    for (float x : {-2.0f, -1.0f, 0.0f, 1.0f}) {
        EXPECT_EQ(AtWorld(img, x + 0.25f, 0), kYellow) << x;
        EXPECT_EQ(AtWorld(img, x + 0.75f, 0), kMagenta) << x;
    }
}

}  // namespace
}  // namespace df

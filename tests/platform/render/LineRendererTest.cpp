/*
 * Checks the geometry a line renderer builds from its points, then the pixels that geometry gives
 * on screen. The first tests call BuildMesh directly and compare counts and positions, so they
 * need no frame to be drawn. The later ones take a screenshot and sample it at world points chosen
 * well inside or outside the line. The fixture adds a line to the running engine, and a test then
 * changes its public fields before building or drawing.
 */
#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/RenderTestSupport.h"

namespace df {
namespace {

class LineRendererTest : public test::RenderTest {
  protected:
    // The returned pointer does not own the line: the object belongs to the engine, so it must not
    // be used after DestroyImmediate or the fixture's teardown.
    LineRenderer* MakeLine(std::vector<Vector3> points, float width = 0.5f) {
        GameObject* o = GameObject::Create("Line");
        auto* line = o->AddComponent<LineRenderer>();  // added at run time, as lasers do
        line->SetPositions(points);
        line->SetWidth(width);
        return line;
    }
};

TEST_F(LineRendererTest, MeshSizeFollowsPointsCornersAndTiling) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        int corners;
        bool tiled;
        size_t vertices;
        size_t triangles;
    };
    // A segment costs 4 vertices and 2 triangles. A corner rounded with n extra vertices adds n +
    // 3 vertices and n + 1 triangles: n = 2 gives 5 and 3, n = 1 gives 4 and 2 at each of two
    // corners. A plain mitre adds nothing. Each cut between texture repeats adds another 4 and 2.
    const Case cases[] = {
        {"no points", {}, 0, false, 0, 0},
        {"one point", {{0, 0}}, 0, false, 0, 0},
        {"repeated points", {{1, 1}, {1, 1}}, 0, false, 0, 0},
        {"one segment", {{0, 0}, {2, 0}}, 0, false, 4, 2},
        {"mitred corner", {{0, 0}, {2, 0}, {2, 2}}, 0, false, 8, 4},
        {"repeats dropped", {{0, 0}, {0, 0}, {2, 0}, {2, 0}}, 0, false, 4, 2},
        {"rounded corner", {{0, 0}, {2, 0}, {2, 2}}, 2, false, 8 + 5, 4 + 3},
        {"two rounded corners", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 1, false, 12 + 8, 6 + 4},
        // Tiles 1 unit long (0.5 wide, 2:1 frame... the test frame is square: 0.5 long):
        // 2 units make 4 repeats, so 3 more cuts.
        {"tiled texture", {{0, 0}, {2, 0}}, 0, true, 4 + 3 * 4, 2 + 3 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineRenderer* line = MakeLine(c.points);
        line->numCornerVertices = c.corners;
        if (c.tiled) {
            line->texture = SpriteRef::Of(Frame("split"));
            line->textureMode = LineTextureMode::Tile;
        }
        const LineRenderer::Mesh mesh = line->BuildMesh();
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(mesh.indices.size(), c.triangles * 3);
        // A negative index would turn into a huge size_t in the cast, so this one comparison
        // catches both ends of the range.
        for (int i : mesh.indices) {
            EXPECT_LT(static_cast<size_t>(i), mesh.vertices.size());
        }
        for (const Vertex& v : mesh.vertices) {
            // SDL has no wrapping: every uv stays inside the frame.
            EXPECT_GE(v.uv.x, -1e-5f);
            EXPECT_LE(v.uv.x, 1 + 1e-5f);
        }
        engine_->DestroyImmediate(line->gameObject());
    }
}

TEST_F(LineRendererTest, MitredCornersKeepTheWidth) {
    LineRenderer* line = MakeLine({{0, 0}, {2, 0}, {2, 2}}, 1);
    const LineRenderer::Mesh mesh = line->BuildMesh();
    // The first segment ends at the corner's mitre: (2.5, -0.5) outside, (1.5, 0.5) inside.
    const Vector2 outer = mesh.vertices[3].position;
    // Vertices 2 and 3 are the end pair of the first segment. The path turns left here, so vertex
    // 2, on the left side, is the inner one.
    const Vector2 inner = mesh.vertices[2].position;
    EXPECT_NEAR(outer.x, 2.5f, 1e-4f);
    EXPECT_NEAR(outer.y, -0.5f, 1e-4f);
    EXPECT_NEAR(inner.x, 1.5f, 1e-4f);
    EXPECT_NEAR(inner.y, 0.5f, 1e-4f);
}

TEST_F(LineRendererTest, DrawsItsColourAlongThePointsUntilHidden) {
    LineRenderer* line = MakeLine({{-3, 1}, {3, 1}, {3, -2}}, 0.4f);
    line->SetColor(Color(0, 1, 1, 1));
    Image img = Shot();
    const Image::Pixel cyan{0, 255, 255, 255};
    const Image::Pixel black{0, 0, 0, 255};
    // The line reaches 0.2 to either side of its path. So (-2.5, 1.1) is still on it, while (0,
    // 1.5) is 0.5 away and (0, 0) is a full unit below.
    EXPECT_EQ(AtWorld(img, 0, 1), cyan);
    EXPECT_EQ(AtWorld(img, -2.5f, 1.1f), cyan);
    EXPECT_EQ(AtWorld(img, 3, -1), cyan);
    EXPECT_EQ(AtWorld(img, 0, 1.5f), black);
    EXPECT_EQ(AtWorld(img, 0, 0), black);
    line->SetEnabled(false);
    img = Shot();
    EXPECT_EQ(AtWorld(img, 0, 1), black);
}

TEST_F(LineRendererTest, TiledTextureRepeatsAlongTheLine) {
    LineRenderer* line = MakeLine({{-2, 0}, {2, 0}}, 1);
    // Width 1 with a square frame makes a repeat 1 unit long, so the 4-unit line holds four. The
    // samples sit at a quarter and three quarters of each, such as -1.75 and -1.25, clear of the
    // colour edges.
    line->texture = SpriteRef::Of(Frame("split"));  // yellow | magenta, square
    line->textureMode = LineTextureMode::Tile;
    const Image img = Shot();
    // Repeats one unit long from x = -2: yellow on the first half of each, magenta after.
    for (float x : {-1.75f, -0.75f, 0.25f, 1.25f}) {
        EXPECT_EQ(AtWorld(img, x, 0), test::kYellow) << x;
        EXPECT_EQ(AtWorld(img, x + 0.5f, 0), test::kMagenta) << x;
    }
}

}  // namespace
}  // namespace df

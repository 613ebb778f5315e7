/*
 * Checks that grid cells merge into seamless outlines, first as plain geometry and then as physics
 * colliders. Grid turns rows of text into builder cells, and the parameterized test compares the
 * outlines from Build, by index, with the expected corners, signed area and flags. The world tests
 * send such outlines through Place and then cast rays or run the simulation against them; one
 * letter covers one world unit there, and the bottom row stands on y = 0.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/TileTerrainBuilder.h"

namespace df::test {
namespace {

// Cell shapes by letter, in cell units.
// '#' solid, '=' one-way, '/' 45° rising, '\' 45° falling, 'a' and 'b' the lower and upper
// halves of a 30° slope over two cells.
void AddCell(TileTerrainBuilder& b, char c, int x, int y) {
    // A character without a case, such as '.', adds nothing and leaves its cell empty.
    switch (c) {
        case '#':
            b.AddSolidCell(x, y);
            break;
        case '=':
            b.AddSolidCell(x, y, true);
            break;
        case '/':
            b.AddCellPolygon(x, y, {{0, 0}, {1, 0}, {1, 1}});
            break;
        case '\\':
            b.AddCellPolygon(x, y, {{0, 0}, {1, 0}, {0, 1}});
            break;
        case 'a':
            b.AddCellPolygon(x, y, {{0, 0}, {1, 0}, {1, 0.5f}});
            break;
        // Starts at height 0.5, where 'a' ends, so the top edges of "ab" lie on one line and can
        // merge.
        case 'b':
            b.AddCellPolygon(x, y, {{0, 0}, {1, 0}, {1, 1}, {0, 0.5f}});
            break;
        default:
            break;
    }
}

// Rows are given top first, as they read.
TileTerrainBuilder Grid(const std::vector<std::string>& rows) {
    TileTerrainBuilder b;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Flips the rows so that y grows upwards: of three rows, index 0 gets y = 2 and index 2
        // gets y = 0. Each row is read to its own length, so rows may differ in length.
        const int y = static_cast<int>(rows.size() - 1 - r);
        for (size_t x = 0; x < rows[r].size(); ++x) {
            AddCell(b, rows[r][x], static_cast<int>(x), y);
        }
    }
    return b;
}

// Shoelace sum over the edges, with the modulo joining the last point to the first.
// Counterclockwise points give a positive area, clockwise ones a negative: the square (0,0),
// (1,0), (1,1), (0,1) sums to 2 and returns 1.
float SignedArea(const std::vector<Vector2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// The corner count catches what the area can't: a leftover seam point on a straight edge adds a
// corner but no area.
struct Outline {
    size_t corners;
    float area;  // signed: holes are negative
    bool oneWay;
};

struct GridCase {
    std::string name;
    std::vector<std::string> rows;
    std::vector<Outline> expected;  // in the builder's order
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class TileTerrainGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(TileTerrainGridTest, MergesCellsIntoSeamlessOutlines) {
    const std::vector<TileTerrainOutline> outlines = Grid(GetParam().rows).Build();
    // Has to end the test on a mismatch, because the loop indexes expected by outline.
    ASSERT_EQ(outlines.size(), GetParam().expected.size());
    for (size_t i = 0; i < outlines.size(); ++i) {
        SCOPED_TRACE("outline " + std::to_string(i));
        const Outline& e = GetParam().expected[i];
        EXPECT_EQ(outlines[i].points.size(), e.corners);
        EXPECT_NEAR(SignedArea(outlines[i].points), e.area, 1e-4f);
        EXPECT_EQ(outlines[i].hole, e.area < 0);
        EXPECT_EQ(outlines[i].oneWay, e.oneWay);
    }
}

// The numbers follow from the drawing: "a#" is a triangle of 0.25 plus a square of 1, and its
// fifth corner is (1, 0.5), where the slope meets the wall. Case names become part of the test
// names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Grids, TileTerrainGridTest,
    ::testing::Values(
        GridCase{"FlatRow", {"######"}, {{4, 6, false}}},
        GridCase{"Step", {"...#", "####"}, {{6, 5, false}}},
        GridCase{"SlopeJoiningFlat", {"/###\\"}, {{4, 4, false}}},
        GridCase{"ThirtyDegreeSlope", {"ab##"}, {{4, 3, false}}},
        GridCase{"HalfHeightSlopeAgainstAWall", {"a#"}, {{5, 1.25f, false}}},
        GridCase{"IslandWithAHole", {"###", "#.#", "###"}, {{4, 9, false}, {4, -1, false}}},
        GridCase{"OneWayRowStaysApart", {"##===="}, {{4, 2, false}, {4, 4, true}}},
        GridCase{"CornerToCornerStaysTwoOutlines", {".#", "#."}, {{4, 1, false}, {4, 1, false}}}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(TileTerrainBuilderTest, PlacesOutlinesByOriginAndCellSize) {
    TileTerrainBuilder b({10, -2}, {0.5f, 2});
    b.AddSolidCell(0, 0);
    b.AddSolidCell(1, 0);
    const std::vector<TileTerrainOutline> outlines = b.Build();
    ASSERT_EQ(outlines.size(), 1u);
    // Two cells 0.5 wide and 2 high from (10, -2) span x 10 to 11 and y -2 to 0. The comparison
    // also fixes the start point and the counterclockwise order.
    EXPECT_EQ(outlines[0].points, (std::vector<Vector2>{{10, -2}, {11, -2}, {11, 0}, {10, 0}}));
    EXPECT_EQ(outlines[0].ClosedChain().back(), outlines[0].points.front());
}

// Each polygon breaks a rule: too few points, crossing edges, a corner outside the unit cell, a
// coordinate that is not a number, and points on one line. The empty Build at the end shows that
// refused polygons leave nothing behind.
TEST(TileTerrainBuilderTest, MalformedCellPolygonsAreRefusedByCell) {
    TileTerrainBuilder b;
    std::string problem;
    EXPECT_FALSE(b.AddCellPolygon(3, 4, {{0, 0}, {1, 1}}, false, &problem));
    EXPECT_NE(problem.find("cell (3, 4)"), std::string::npos);
    EXPECT_FALSE(b.AddCellPolygon(0, 0, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, &problem));
    EXPECT_NE(problem.find("crosses itself"), std::string::npos);
    EXPECT_FALSE(b.AddCellPolygon(0, 0, {{0, 0}, {2, 0}, {0, 1}}, false, &problem));
    EXPECT_FALSE(b.AddCellPolygon(0, 0, {{0, 0}, {NAN, 0}, {0, 1}}, false, &problem));
    EXPECT_FALSE(b.AddCellPolygon(0, 0, {{0, 0}, {0.5f, 0.5f}, {1, 1}}, false, &problem));
    EXPECT_TRUE(b.Build().empty());
}

// Terrain from the builder as the map loader places it: one closed edge collider per outline.
class TerrainWorldTest : public PhysicsTest {
  protected:
    void Place(const std::vector<std::string>& rows) {
        for (const TileTerrainOutline& o : Grid(rows).Build()) {
            GameObject::Create("Terrain")->AddComponent<EdgeCollider2D>()->SetPoints(
                o.ClosedChain());
        }
    }
};

TEST_F(TerrainWorldTest, RayAcrossARowMeetsOneFace) {
    Place({"########"});
    // x = 3 is the border of two cells, where separate squares could both answer.
    const std::vector<RaycastHit2D> down = Physics2D::RaycastAll({3, 5}, Vector2::down(), 10);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_TRUE(Near(down[0].point, {3, 1}, 1e-4f));
    EXPECT_TRUE(Near(down[0].normal, {0, 1}, 1e-4f));
    const std::vector<RaycastHit2D> along = Physics2D::RaycastAll({-1, 0.5f}, Vector2::right(), 20);
    // The ray also reaches the far face at x = 8, yet the collider is reported once, at its entry.
    ASSERT_EQ(along.size(), 1u);
    EXPECT_NEAR(along[0].distance, 1, 1e-4f);
}

TEST_F(TerrainWorldTest, DynamicBoxComesToRestOnTheTerrain) {
    Place({"....", "/####", "#####"});
    BoxCollider2D* crate = Box("Crate", {3.5f, 4});
    auto* body = crate->gameObject()->AddComponent<Rigidbody2D>();
    RunSeconds(3);
    EXPECT_NEAR(body->velocity().magnitude(), 0, 1e-3f);
    // Resting on the top at y = 2, with Box2D's contact skin of about a centimetre.
    EXPECT_NEAR(crate->bounds().yMin(), 2, 0.02f);
    EXPECT_NEAR(crate->transform()->position().x, 3.5f, 1e-3f);
}

TEST_F(TerrainWorldTest, BoxSlidingOverManyTilesIsNeverCaughtOnASeam) {
    Place({std::string(40, '#')});
    BoxCollider2D* crate = Box("Crate", {2, 1.5f});
    crate->SetSharedMaterial({0, 0});
    auto* body = crate->gameObject()->AddComponent<Rigidbody2D>();
    body->SetFreezeRotation(true);
    RunSeconds(0.5f);  // settle
    body->SetVelocity({8, 0});
    float lowest = crate->bounds().yMin();
    float highest = lowest;
    // Stops short of the row's end at x = 40; the frame limit ends the loop if the crate hangs.
    for (int frame = 0; frame < 240 && crate->transform()->position().x < 36; ++frame) {
        engine.Step();
        lowest = std::min(lowest, crate->bounds().yMin());
        highest = std::max(highest, crate->bounds().yMin());
        ASSERT_NEAR(body->velocity().x, 8, 1e-3f)
            << "caught at x = " << crate->transform()->position().x;
    }
    EXPECT_GT(crate->transform()->position().x, 30);
    EXPECT_LT(highest - lowest, 1e-3f);
}

TEST_F(TerrainWorldTest, BoxSlidesDownAMergedSlopeOntoTheFlat) {
    // The slope runs from (0, 3) to (2, 1), where the flat begins. The crate's lower left corner
    // starts at (0.35, 2.95), 0.3 above it.
    Place({"\\", "#\\", std::string(30, '#')});
    BoxCollider2D* crate = Box("Crate", {0.6f, 3.2f}, {0.5f, 0.5f});
    crate->SetSharedMaterial({0, 0});
    auto* body = crate->gameObject()->AddComponent<Rigidbody2D>();
    body->SetFreezeRotation(true);
    RunSeconds(2);
    // Without friction it comes down the slope and, past the bend, keeps the horizontal part
    // of its speed along the flat.
    EXPECT_GT(crate->transform()->position().x, 5);
    EXPECT_NEAR(crate->bounds().yMin(), 1, 0.02f);
    EXPECT_NEAR(body->velocity().y, 0, 1e-3f);
    EXPECT_GT(body->velocity().x, 3);
}

}  // namespace
}  // namespace df::test

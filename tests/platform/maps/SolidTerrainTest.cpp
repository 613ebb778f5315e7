/*
 * Checks that physics queries treat closed terrain outlines marked solid as filled ground, with
 * holes left open. The fixture loads a map and instantiates a copy into the engine, and the tests
 * then query Physics2D without running a step. A hit is identified by comparing its collider's
 * bounds with the expected constants below. The last test builds its own edge colliders beside the
 * map.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "platform/core/Quaternion.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace df::test {
namespace {

// solid.tmj, 7 x 5 tiles of one unit, as the placer builds it: a ring of ground over
// [0, 3] x [1, 4] around a hole at [1, 2] x [2, 3]; a one-way plank along the top 4 px of
// cells 4-5 of row 3, [4, 6] x [3.75, 4]; a block of ground over [4, 7] x [0, 1].
const Bounds kRing = [] {
    Bounds b;
    b.Add(0, 1);
    b.Add(3, 4);
    return b;
}();
// The hole's outline is a collider of its own, so a ray that meets its wall reports these bounds
// and not the ring's.
const Bounds kHole = [] {
    Bounds b;
    b.Add(1, 2);
    b.Add(2, 3);
    return b;
}();
const Bounds kPlank = [] {
    Bounds b;
    b.Add(4, 3.75f);
    b.Add(6, 4);
    return b;
}();
const Bounds kBlock = [] {
    Bounds b;
    b.Add(4, 0);
    b.Add(7, 1);
    return b;
}();

Bounds BoundsOf(const Collider2D* c) {
    const Rect r = c->bounds();
    Bounds b;
    b.Add(r.xMin(), r.yMin());
    b.Add(r.xMax(), r.yMax());
    return b;
}

bool Same(const Bounds& a, const Bounds& b) {
    return std::fabs(a.left - b.left) < kMapTolerance &&
           std::fabs(a.bottom - b.bottom) < kMapTolerance &&
           std::fabs(a.right - b.right) < kMapTolerance && std::fabs(a.top - b.top) < kMapTolerance;
}

class SolidTerrainTest : public MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        const GameObject* map = LoadMap("maps/solid");
        ASSERT_NE(map, nullptr);
        // The loaded map is only a template; an unrotated copy at the origin makes tile units
        // equal world units in the cases.
        engine.Instantiate(*map, Vector3::zero(), Quaternion::identity());
    }
};

struct RayCase {
    std::string name;
    Vector2 origin;
    Vector2 direction;
    float distance;   // of the first hit
    Bounds collider;  // the terrain piece it belongs to
    Vector2 normal;
};

// Lets a failing case print its name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const RayCase& c) {
    return os << c.name;
}

class SolidTerrainRayTest : public SolidTerrainTest,
                            public ::testing::WithParamInterface<RayCase> {};

TEST_P(SolidTerrainRayTest, ARayMeetsTheTerrainWhereItStarts) {
    const RayCase& c = GetParam();
    const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_TRUE(Same(BoundsOf(hit.collider), c.collider))
        << ::testing::PrintToString(BoundsOf(hit.collider));
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
}

// A ray that starts in ground hits at distance 0 with a normal against its direction. The others
// measure to the first face: hole wall 2 - 1.5 = 0.5, ring top 5 - 4 = 1, plank underside 3.75 - 2
// = 1.75.
INSTANTIATE_TEST_SUITE_P(
    Starts, SolidTerrainRayTest,
    ::testing::ValuesIn(std::vector<RayCase>{
        {"InTheGroundAtOnceFacingBack", {0.5f, 1.5f}, Vector2::right(), 0, kRing, Vector2::left()},
        {"InTheGroundGoingDown", {2.5f, 3.5f}, Vector2::down(), 0, kRing, Vector2::up()},
        {"InAOneWayPlankAtOnce", {4.5f, 3.9f}, Vector2::down(), 0, kPlank, Vector2::up()},
        {"InAHoleAtItsWall", {1.5f, 2.5f}, Vector2::right(), 0.5f, kHole, Vector2::left()},
        {"InAHoleAtItsFloor", {1.5f, 2.5f}, Vector2::down(), 0.5f, kHole, Vector2::up()},
        {"InTheAirAtTheTop", {0.5f, 5}, Vector2::down(), 1, kRing, Vector2::up()},
        {"UnderThePlankAtItsUnderside", {5, 2}, Vector2::up(), 1.75f, kPlank, Vector2::down()},
    }),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(SolidTerrainTest, EveryHitFromInsideGivesTheGroundItStartsInOnceAtZero) {
    // The block is not reported again where the ray leaves it at y = 1, nor the plank at its top;
    // the plank's underside is 3.75 - 0.5 = 3.25 away. The ring ends at x = 3, so the ray misses
    // it.
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({5, 0.5f}, Vector2::up(), 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_TRUE(Same(BoundsOf(hits[0].collider), kBlock));
    EXPECT_NEAR(hits[1].distance, 3.25f, 1e-4f);
    EXPECT_TRUE(Same(BoundsOf(hits[1].collider), kPlank));
}

TEST_F(SolidTerrainTest, PointsAndShapesInTheGroundOverlapItAndInAHoleDoNot) {
    const Collider2D* ground = Physics2D::OverlapPoint({0.5f, 3.5f});
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(Same(BoundsOf(ground), kRing));
    EXPECT_TRUE(ground->OverlapPoint({0.5f, 3.5f}));
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2.5f}), nullptr);
    // The ring's bounds include this point, so the ring itself must leave out the hole.
    EXPECT_FALSE(ground->OverlapPoint({1.5f, 2.5f}));

    // Both circles stay 0.3 clear of the nearest outline, so only filled ground can answer.
    EXPECT_NE(Physics2D::OverlapCircle({5.5f, 0.5f}, 0.2f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 2.5f}, 0.2f), nullptr);
    // A cast of zero length acts as an overlap test at the start.
    const RaycastHit2D cast = Physics2D::CircleCast({5.5f, 0.5f}, 0.2f, Vector2::zero(), 0);
    ASSERT_TRUE(cast);
    EXPECT_TRUE(Same(BoundsOf(cast.collider), kBlock));
}

// Only closed outlines marked solid are filled: an open chain, even marked, and a loop that is
// not marked stay lines.
TEST_F(SolidTerrainTest, OpenChainsAndUnmarkedLoopsStayHollow) {
    // Both shapes stand at x >= 10, clear of the map's terrain, with their tops at y = 2, one unit
    // above the points tested.
    auto* arch = GameObject::Create("Arch")->AddComponent<EdgeCollider2D>();
    arch->SetPoints({{10, 0}, {10, 2}, {12, 2}, {12, 0}});
    arch->SetSolid(true);
    auto* loop = GameObject::Create("Loop")->AddComponent<EdgeCollider2D>();
    loop->SetPoints({{14, 0}, {16, 0}, {16, 2}, {14, 2}, {14, 0}});
    for (const Vector2 inside : {Vector2{11, 1}, Vector2{15, 1}}) {
        const RaycastHit2D hit = Physics2D::Raycast(inside, Vector2::up(), 10);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit.distance, 1, 1e-4f) << inside.x;
        EXPECT_EQ(Physics2D::OverlapPoint(inside), nullptr) << inside.x;
    }
}

}  // namespace
}  // namespace df::test

/*
 * Tests ray, line, shape-cast and overlap queries against small scenes. Most checks are rows of
 * one table: a row builds its scene, runs its query and lists the hits it expects, and overlap
 * results are wrapped as hits so that a single test body can compare them all. No physics step
 * runs between building and querying, so queries must see new colliders and transform changes by
 * themselves. A separate test runs the same rays with and without a ray region and requires
 * identical results.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace df::test {
namespace {

struct ExpectedHit {
    // Left implicit so that table rows can be written as plain braces. Leaving out distance,
    // normal or point means that the value is not checked; the object name is always compared.
    ExpectedHit(std::string o, std::optional<float> d = {}, std::optional<Vector2> n = {},
                std::optional<Vector2> p = {})
        : object(std::move(o)), distance(d), normal(n), point(p) {}
    std::string object;
    std::optional<float> distance;
    std::optional<Vector2> normal;
    std::optional<Vector2> point;
};

struct QueryCase {
    std::string name;
    // Both functions are only stored here and run inside the test body, because the table is
    // filled before any fixture has made an engine.
    std::function<void()> build;
    std::function<std::vector<RaycastHit2D>()> query;
    std::vector<ExpectedHit> expected;
};

// GoogleTest prints a failing parameter through this operator, so the report shows the case name.
std::ostream& operator<<(std::ostream& os, const QueryCase& c) {
    return os << c.name;
}

// The fixture has similar helpers, but they are protected members, which the lambdas in the table
// cannot reach.
GameObject* Object(const std::string& name, Vector2 at) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({at.x, at.y, 0});
    return o;
}

BoxCollider2D* AddBox(const std::string& name, Vector2 at, Vector2 size = {1, 1}) {
    auto* box = Object(name, at)->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
}

CircleCollider2D* AddCircle(const std::string& name, Vector2 at, float radius) {
    auto* circle = Object(name, at)->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    return circle;
}

// Turns a miss into an empty list, so a row that expects nothing is settled by the count alone.
std::vector<RaycastHit2D> One(const RaycastHit2D& hit) {
    return hit ? std::vector{hit} : std::vector<RaycastHit2D>{};
}

// Wraps colliders as hits with only `collider` set, so rows using it can expect names but no
// distances. A null is kept as an entry: a point query that found nothing still takes its place in
// the list.
std::vector<RaycastHit2D> Colliders(const std::vector<Collider2D*>& found) {
    std::vector<RaycastHit2D> out;
    for (Collider2D* c : found) {
        RaycastHit2D h;
        h.collider = c;
        out.push_back(h);
    }
    return out;
}

const Vector2 kRight = Vector2::right();
const Vector2 kLeft = Vector2::left();
const Vector2 kUp = Vector2::up();
const Vector2 kDown = Vector2::down();

const std::vector<QueryCase>& Cases() {
    // Built once and kept for the whole run. Expected distances are worked out from the shapes: a
    // unit box centred at x 3 has its near face at 2.5, so a ray from the origin travels 2.5.
    static const std::vector<QueryCase> cases = {
        {"RayFromInsideTheCastersOwnBoxHitsItAtDistanceZero",
         [] {
             AddBox("Self", {0, 0}, {2, 2});
             AddBox("Wall", {5, 0}, {2, 2});
         },
         [] {
             // The start lies inside Self, so that hit is at distance 0, with the start as its
             // point and a normal opposing the ray. Wall's near face is at x 4, which is 4 - 0.5 =
             // 3.5 away.
             return Physics2D::RaycastAll({0.5f, 0}, kRight, 10);
         },
         {{"Self", 0.0f, kLeft, Vector2{0.5f, 0}}, {"Wall", 3.5f, kLeft, Vector2{4, 0}}}},
        {"RayFromInsideACircleHitsItAtDistanceZero",
         [] {
             AddCircle("Ball", {0, 0}, 1);
         },
         [] {
             // The same rule as for a box: the normal faces back along the ray and is not the
             // circle's outward normal at that point.
             return One(Physics2D::Raycast({0.2f, 0.1f}, kUp, 5));
         },
         {{"Ball", 0.0f, kDown, Vector2{0.2f, 0.1f}}}},
        {"TriggersAreHit",
         [] {
             AddBox("Zone", {3, 0})->SetIsTrigger(true);
         },
         [] {
             return One(Physics2D::Raycast({0, 0}, kRight, 10));
         },
         {{"Zone", 2.5f, kLeft}}},
        {"MaskSkipsOtherLayers",
         [] {
             AddBox("Enemy", {2, 0})->gameObject()->SetLayer(LayerMask::NameToLayer("Enemies"));
             AddBox("Ground", {4, 0})->gameObject()->SetLayer(LayerMask::NameToLayer("Ground"));
         },
         [] {
             return Physics2D::RaycastAll({0, 0}, kRight, 10, LayerMask::GetMask("Ground"));
         },
         {{"Ground", 3.5f}}},
        {"EqualDistancesGoToTheColliderCreatedFirst",
         [] {
             // The objects come in one order and their colliders in the other.
             GameObject* first = Object("CreatedFirst", {3, 0});
             GameObject* second = Object("CreatedSecond", {3, 0});
             // The second object gets its collider first, so a tie broken by object order would
             // give the opposite result.
             second->AddComponent<BoxCollider2D>();
             first->AddComponent<BoxCollider2D>();
         },
         [] {
             return Physics2D::RaycastAll({0, 0}, kRight, 10);
         },
         {{"CreatedSecond", 2.5f}, {"CreatedFirst", 2.5f}}},
        {"FirstHitTieGoesToTheColliderCreatedFirst",
         [] {
             GameObject* first = Object("CreatedFirst", {3, 0});
             GameObject* second = Object("CreatedSecond", {3, 0});
             second->AddComponent<BoxCollider2D>();
             first->AddComponent<BoxCollider2D>();
         },
         [] {
             // The single-hit query must pick the same winner as the head of the full list.
             return One(Physics2D::Raycast({0, 0}, kRight, 10));
         },
         {{"CreatedSecond", 2.5f}}},
        {"NegativeScaleMirrorsTheOffset",
         [] {
             BoxCollider2D* box = AddBox("Flipped", {0, 0});
             box->SetOffset({2, 0});
             // The flip takes the centre from x 2 to -2 and the near face to -2.5, which is 7.5
             // from the ray's start at -10. Ignoring the flip would give 11.5.
             box->transform()->SetLocalScale({-1, 1, 1});
         },
         [] {
             return Physics2D::RaycastAll({-10, 0}, kRight, 20);
         },
         {{"Flipped", 7.5f, kLeft, Vector2{-2.5f, 0}}}},
        {"HalfTurnAboutYMirrorsTheOffset",
         [] {
             BoxCollider2D* box = AddBox("Facing", {0, 0});
             box->SetOffset({2, 0});
             // Half a turn about y also negates x, so the numbers equal those of the negative
             // scale.
             box->transform()->SetEulerAngles({0, 180, 0});
         },
         [] {
             return Physics2D::RaycastAll({-10, 0}, kRight, 20);
         },
         {{"Facing", 7.5f, kLeft, Vector2{-2.5f, 0}}}},
        {"TurnAboutZRotatesTheBox",
         [] {
             AddBox("Turned", {0, 0}, {2, 1})->transform()->SetEulerAngles({0, 0, 90});
         },
         [] {
             // Turned upright, the 2 by 1 box reaches up to y 1, so the ray from y 5 travels 4.
             // Unturned it would travel 4.5.
             return One(Physics2D::Raycast({0, 5}, kDown, 10));
         },
         {{"Turned", 4.0f, kUp, Vector2{0, 1}}}},
        {"ChildOfAScaledParentIsScaled",
         [] {
             GameObject* parent = Object("Parent", {0, 0});
             parent->transform().SetLocalScale({3, 3, 1});
             BoxCollider2D* box = AddBox("Child", {0, 0});
             // Passing false keeps the child's local scale, so it takes on the parent's factor of
             // 3. Its half width becomes 1.5 and the ray from -5 travels 3.5.
             box->transform()->SetParent(&parent->transform(), false);
         },
         [] {
             return One(Physics2D::Raycast({-5, 0}, kRight, 10));
         },
         {{"Child", 3.5f}}},
        {"UnlimitedRayReachesFarColliders",
         [] {
             AddBox("Far", {1000, 0});
         },
         [] {
             // An infinite length has to be handled without spoiling the arithmetic: the distance
             // is still expected to be 999.5 within the usual tolerance.
             return One(Physics2D::Raycast({0, 0}, kRight, Mathf::Infinity));
         },
         {{"Far", 999.5f, kLeft}}},
        {"UnlimitedRayAllListsEverythingInOrder",
         [] {
             AddBox("Far", {800, 0});
             AddBox("Near", {-2, 0});
             AddBox("Middle", {40, 0});
         },
         [] {
             // With no length given the ray is unlimited. The boxes were made in the order Far,
             // Near, Middle, so the list must be sorted by distance and not by creation.
             return Physics2D::RaycastAll({-10, 0}, kRight);
         },
         {{"Near", 7.5f}, {"Middle", 49.5f}, {"Far", 809.5f}}},
        {"DisabledColliderIsSkipped",
         [] {
             AddBox("Off", {2, 0})->SetEnabled(false);
             AddBox("On", {4, 0});
         },
         [] {
             return Physics2D::RaycastAll({0, 0}, kRight, 10);
         },
         {{"On", 3.5f}}},
        {"InactiveObjectIsSkipped",
         [] {
             AddBox("Hidden", {2, 0})->gameObject()->SetActive(false);
             AddBox("Shown", {4, 0});
         },
         [] {
             return Physics2D::RaycastAll({0, 0}, kRight, 10);
         },
         {{"Shown", 3.5f}}},
        {"ChildOfAnInactiveParentIsSkipped",
         [] {
             GameObject* parent = Object("Parent", {0, 0});
             AddBox("Child", {2, 0})->transform()->SetParent(&parent->transform());
             // Only the parent is switched off. The child's own flag is untouched, so the query
             // has to respect the whole chain of parents.
             parent->SetActive(false);
         },
         [] {
             return Physics2D::RaycastAll({0, 0}, kRight, 10);
         },
         {}},
        {"TransformWriteIsSeenAtOnce",
         [] {
             // The box is created at x 2 and then moved; a query using the old place would report
             // 1.5 instead of 5.5.
             AddBox("Moved", {2, 0})->transform()->SetPosition({6, 0, 0});
         },
         [] {
             return One(Physics2D::Raycast({0, 0}, kRight, 10));
         },
         {{"Moved", 5.5f}}},
        {"LinecastStopsAtItsEnd",
         [] {
             AddBox("Beyond", {5, 0});
         },
         [] {
             // The near face is at x 4.5, half a unit past the end of the line.
             return One(Physics2D::Linecast({0, 0}, {4, 0}));
         },
         {}},
        {"LinecastAllIsOrderedAlongTheLine",
         [] {
             AddBox("B", {0, -2});
             AddBox("A", {0, 2});
         },
         [] {
             return Physics2D::LinecastAll({0, 5}, {0, -5});
         },
         {{"A", 2.5f, kUp}, {"B", 6.5f, kUp}}},
        {"EdgeIsSolidFromBothSides",
         [] {
             Object("Edge", {0, 0})->AddComponent<EdgeCollider2D>();
         },
         [] {
             // The edge has no inside, so the normal depends on the side the ray comes from: up
             // for the ray from above, down for the one from below.
             std::vector<RaycastHit2D> hits = {Physics2D::Raycast({0, 2}, kDown, 5),
                                               Physics2D::Raycast({0, -2}, kUp, 5)};
             return hits;
         },
         {{"Edge", 2.0f, kUp}, {"Edge", 2.0f, kDown}}},
        {"ZeroLengthCircleCastGivesAContactPointBetweenTheShapes",
         [] {
             AddCircle("Ball", {0, 0}, 1);
         },
         [] {
             // The shapes already overlap, so the distance is 0. The ball reaches to x 1 and the
             // cast circle back to 0.5; the point is halfway, at 0.75, and the normal points from
             // the ball to the cast circle.
             return One(Physics2D::CircleCast({1.5f, 0}, 1, kRight, 0));
         },
         {{"Ball", 0.0f, kRight, Vector2{0.75f, 0}}}},
        {"ZeroLengthCircleCastOnABoxTouchesItsFace",
         [] {
             AddBox("Crate", {0, 0}, {2, 2});
         },
         [] {
             // The circle's lowest point is at y 0.75 and the crate's top at 1, so the point is
             // midway at 0.875.
             return One(Physics2D::CircleCast({0, 1.25f}, 0.5f, kDown, 0));
         },
         {{"Crate", 0.0f, kUp, Vector2{0, 0.875f}}}},
        {"ZeroLengthBoxCastGivesAPointInTheOverlap",
         [] {
             AddBox("Crate", {0, 0}, {2, 2});
         },
         [] {
             // The cast box starts at x 0.75 and the crate ends at 1, which again gives 0.875.
             return One(Physics2D::BoxCast({1.25f, 0}, {1, 1}, 0, kRight, 0));
         },
         {{"Crate", 0.0f, kRight, Vector2{0.875f, 0}}}},
        {"ZeroLengthCircleCastAllGivesOneHitPerCollider",
         [] {
             GameObject* o = Object("Pair", {0, 0});
             o->AddComponent<BoxCollider2D>();
             o->AddComponent<CircleCollider2D>();
             AddBox("Apart", {10, 0});
         },
         [] {
             // Two colliders on one object count as two hits, both at distance 0; the box at x 10
             // is out of reach.
             return Physics2D::CircleCastAll({0.2f, 0}, 0.3f, kRight, 0);
         },
         {{"Pair", 0.0f}, {"Pair", 0.0f}}},
        {"CircleCastSweepsToTheFirstTouch",
         [] {
             AddBox("Crate", {0, 0}, {2, 2});
         },
         [] {
             // The distance is that of the circle's centre, which stops at x -1.5 after 3.5, while
             // the point is where it touches the face at x -1.
             return One(Physics2D::CircleCast({-5, 0}, 0.5f, kRight, 10));
         },
         {{"Crate", 3.5f, kLeft, Vector2{-1, 0}}}},
        {"OverlapBoxReturnsTheOldestCollider",
         [] {
             GameObject* older = Object("Older", {0.5f, 0});
             GameObject* newer = Object("Newer", {-0.5f, 0});
             older->AddComponent<BoxCollider2D>();
             newer->AddComponent<BoxCollider2D>();
         },
         [] {
             // The query spans x -0.5 to 0.5 and overlaps both boxes equally, so only age can
             // decide.
             std::vector<Collider2D*> one = {Physics2D::OverlapBox({0, 0}, {1, 1}, 0)};
             return Colliders(one);
         },
         {{"Older"}}},
        {"OverlapCircleAllCountsEachColliderOnce",
         [] {
             // A concave polygon is several convex pieces inside; it is still one collider.
             Object("L", {0, 0})
                 ->AddComponent<PolygonCollider2D>()
                 ->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
             AddBox("Box", {0.5f, 0.5f});
             AddBox("Away", {10, 10});
         },
         [] {
             return Colliders(Physics2D::OverlapCircleAll({0.5f, 0.5f}, 2));
         },
         {{"L"}, {"Box"}}},
        {"OverlapPointMissesTheNotchOfAConcavePolygon",
         [] {
             Object("L", {0, 0})
                 ->AddComponent<PolygonCollider2D>()
                 ->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
         },
         [] {
             // The corner (2, 2) lies in the notch, inside the outline's bounds but outside the
             // shape, and must find nothing; (2, 0.5) lies in the lower arm.
             return Colliders(
                 {Physics2D::OverlapPoint({2, 2}), Physics2D::OverlapPoint({2, 0.5f})});
         },
         {{""}, {"L"}}},
    };
    return cases;
}

class QueryTableTest : public PhysicsTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryTableTest, GivesTheExpectedHits) {
    const QueryCase& c = GetParam();
    c.build();
    const std::vector<RaycastHit2D> hits = c.query();
    // Stops here on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(hits.size(), c.expected.size());
    constexpr float kTolerance = 2e-3f;
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i));
        const ExpectedHit& e = c.expected[i];
        EXPECT_EQ(hits[i].collider ? hits[i].collider->gameObject()->name() : "", e.object);
        // Unset values are skipped, so a row checks just what it spells out.
        if (e.distance) {
            EXPECT_NEAR(hits[i].distance, *e.distance, kTolerance);
        }
        if (e.normal) {
            EXPECT_TRUE(Near(hits[i].normal, *e.normal, kTolerance));
        }
        if (e.point) {
            EXPECT_TRUE(Near(hits[i].point, *e.point, kTolerance));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Queries, QueryTableTest, ::testing::ValuesIn(Cases()),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// What a ray finds, as "<object>@<distance>" nearest first.
std::vector<std::string> Found(Vector2 origin, Vector2 direction, LayerMask mask) {
    std::vector<std::string> out;
    for (const RaycastHit2D& h : Physics2D::RaycastAll(origin, direction, 3, mask)) {
        out.push_back(h.collider->gameObject()->name() + "@" + std::to_string(h.distance));
    }
    return out;
}

// A body's rays share one search of the region it names, for the layers it names: rays on
// other layers, or leaving the region, still find all they would find without one, and
// those it serves find exactly the same.
TEST_F(PhysicsTest, RaysInARayRegionFindWhatTheyFindWithoutOne) {
    constexpr int kGround = 8;
    constexpr int kOther = 9;
    auto* outline = Make("Ground", {0, 0})->AddComponent<EdgeCollider2D>();
    // The first point is repeated at the end to close the rectangle; its top edge is at y 0, under
    // the two boxes.
    outline->SetPoints({{-4, -2}, {4, -2}, {4, 0}, {-4, 0}, {-4, -2}});
    outline->SetSolid(true);
    outline->gameObject()->SetLayer(kGround);
    Box("Wall", {1.5f, 0.5f})->gameObject()->SetLayer(kGround);
    Box("Crate", {-1.5f, 0.5f})->gameObject()->SetLayer(kOther);
    Box("Sensor", {0, 1.2f}, {0.5f, 0.5f}, true)->gameObject()->SetLayer(kOther);
    struct Ray {
        Vector2 origin;
        Vector2 direction;
        LayerMask mask;
    };
    const LayerMask ground = LayerMask::Layer(kGround);
    const LayerMask other = LayerMask::Layer(kOther);
    // Rays with this mask ask for one layer the region covers and one it does not, so a partial
    // answer from the region would lose the Crate or the Sensor.
    const LayerMask both{ground.value | other.value};
    const std::vector<Ray> rays = {
        {{0, 0.5f}, Vector2::right(), ground}, {{0, 0.5f}, Vector2::left(), both},
        {{0, 0.5f}, Vector2::left(), other},   {{0, 2}, Vector2::down(), both},
        {{0, -0.5f}, Vector2::down(), ground}, {{0.2f, 1.3f}, Vector2::up(), other},
        {{-1.5f, 3}, Vector2::down(), ground}, {{2.5f, 0.5f}, Vector2::left(), ground},
    };
    // The reference results are taken before the region opens, and the scene does not change in
    // between, so any difference comes from the region.
    std::vector<std::vector<std::string>> plain;
    for (const Ray& r : rays) {
        plain.push_back(Found(r.origin, r.direction, r.mask));
    }
    // Names the ground layer only; rays that also or only ask for the other layer need a search of
    // their own.
    Physics2D::BeginRayRegion({-5, -5}, {5, 5}, ground);
    for (size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE("ray " + std::to_string(i));
        // A failed comparison does not leave the test, so the loop finishes and the region is
        // closed below.
        EXPECT_EQ(Found(rays[i].origin, rays[i].direction, rays[i].mask), plain[i]);
    }
    Physics2D::EndRayRegion();
    // Sanity: the rays on the other layer do see what the region leaves out.
    EXPECT_EQ(plain[2].size(), 1u);
    // The ray starts inside the Sensor, so it must report it. Without these two checks, empty
    // results on both sides would count as equal.
    EXPECT_FALSE(plain[5].empty());
}

}  // namespace
}  // namespace df::test

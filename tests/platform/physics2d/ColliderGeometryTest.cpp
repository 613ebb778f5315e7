/*
 * Tests collider shapes: the world bounds they report, how polygon and edge outlines with many or
 * broken corners behave, and how soon size and offset edits show in queries. Bounds cases carry a
 * factory that the parameterised test calls from its body, so the objects are made while the
 * fixture's engine exists. The other tests build colliders through the fixture's helpers and probe
 * them with rays and points. Apart from the malformed shapes, nothing steps physics first, so
 * answers must come from the current transforms and shape data.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "PhysicsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace df::test {
namespace {

struct BoundsCase {
    std::string name;
    std::function<Collider2D*()> build;
    // Holds the lower left corner, then width and height: {5, 5, 2, 1} spans x 5 to 7 and y 5 to
    // 6.
    Rect expected;
};

void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundsTest : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsTest, FollowTheProjectedWorldMatrix) {
    const Rect b = GetParam().build()->bounds();
    const Rect& e = GetParam().expected;
    constexpr float kTolerance = 1e-4f;
    EXPECT_NEAR(b.xMin(), e.xMin(), kTolerance);
    EXPECT_NEAR(b.yMin(), e.yMin(), kTolerance);
    EXPECT_NEAR(b.xMax(), e.xMax(), kTolerance);
    EXPECT_NEAR(b.yMax(), e.yMax(), kTolerance);
}

// Size and offset put the box at local x 0 to 2 and y 0 to 1, its corner on the object's origin. A
// flip or turn therefore moves it to another side of (5, 5), which a centred box would not show.
BoxCollider2D* OffsetBox(Vector3 scale, Vector3 euler) {
    GameObject* o = GameObject::Create("Box");
    o->transform().SetPosition({5, 5, 0});
    o->transform().SetLocalScale(scale);
    o->transform().SetEulerAngles(euler);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetOffset({1, 0.5f});
    return box;
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, BoundsTest,
    ::testing::Values(BoundsCase{"BoxWithOffset",
                                 [] {
                                     return OffsetBox({1, 1, 1}, {});
                                 },
                                 {5, 5, 2, 1}},
                      BoundsCase{"MirroredByScale",
                                 [] {
                                     return OffsetBox({-1, 1, 1}, {});
                                 },
                                 {3, 5, 2, 1}},
                      BoundsCase{"MirroredByHalfTurnAboutY",
                                 [] {
                                     return OffsetBox({1, 1, 1}, {0, 180, 0});
                                 },
                                 {3, 5, 2, 1}},
                      BoundsCase{"UpsideDownByHalfTurnAboutX",
                                 [] {
                                     return OffsetBox({1, 1, 1}, {180, 0, 0});
                                 },
                                 {5, 4, 2, 1}},
                      BoundsCase{"QuarterTurnAboutZ",
                                 [] {
                                     // The turn maps (x, y) to (-y, x): local x becomes -1 to 0
                                     // and y 0 to 2, hence {4, 5, 1, 2}.
                                     return OffsetBox({1, 1, 1}, {0, 0, 90});
                                 },
                                 {4, 5, 1, 2}},
                      BoundsCase{"Scaled",
                                 [] {
                                     // Scale acts on the offset too: the centre moves to (2, 1.5),
                                     // so the corner stays at (5, 5).
                                     return OffsetBox({2, 3, 1}, {});
                                 },
                                 {5, 5, 4, 3}},
                      BoundsCase{"FlattenedToALine",
                                 [] {
                                     return OffsetBox({1, 0, 1}, {});
                                 },
                                 {5, 5, 2, 0}},
                      BoundsCase{"FlattenedToAPoint",
                                 [] {
                                     return OffsetBox({0, 0, 0}, {});
                                 },
                                 {5, 5, 0, 0}},
                      BoundsCase{
                          "CircleGrowsByTheLargerScale",
                          [] {
                              auto* c =
                                  GameObject::Create("Ball")->AddComponent<CircleCollider2D>();
                              // A circle stays a circle: the factor 2 applies on both axes, giving
                              // a 2 by 2 square.
                              c->transform()->SetLocalScale({2, 1, 1});
                              return c;
                          },
                          {-1, -1, 2, 2}},
                      BoundsCase{"EdgeWithThickness",
                                 [] {
                                     auto* e =
                                         GameObject::Create("Edge")->AddComponent<EdgeCollider2D>();
                                     e->SetPoints({{0, 0}, {4, 1}});
                                     // The radius pads each end: x runs from -0.25 to 4.25, a
                                     // width of 4.5.
                                     e->SetEdgeRadius(0.25f);
                                     return e;
                                 },
                                 {-0.25f, -0.25f, 4.5f, 1.5f}}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(PhysicsTest, ManyCorneredPolygonIsSolidAllRound) {
    std::vector<Vector2> ring;
    constexpr int kCorners = 20;
    for (int i = 0; i < kCorners; ++i) {
        // Twenty divides by four, so corners 0, 5, 10 and 15 lie on the axes, where the rays below
        // meet them 5 - 2 = 3 away.
        const float a = 2 * Mathf::PI * static_cast<float>(i) / kCorners;
        ring.push_back({2 * std::cos(a), 2 * std::sin(a)});
    }
    Make("Ring", {0, 0})->AddComponent<PolygonCollider2D>()->SetPoints(ring);
    for (const Vector2 dir : {Vector2::right(), Vector2::left(), Vector2::up(), Vector2::down()}) {
        const RaycastHit2D hit = Physics2D::Raycast(dir * -5, dir, 10);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit.distance, 3, 0.05f);
    }
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 0.5f}), nullptr);
}

TEST_F(PhysicsTest, MalformedShapesAreSkippedWithAWarning) {
    LogCapture log;
    // The first and third edges cross at (0.5, 0.5), so the outline has no simple interior.
    Make("BowTie", {0, 0})
        ->AddComponent<PolygonCollider2D>()
        ->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    Make("Knotted", {5, 0})
        ->AddComponent<EdgeCollider2D>()
        ->SetPoints({{0, 0}, {0, 0}, {NAN, 1}, {1, 1}});
    Make("Dot", {9, 0})->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0, 0}, {0, 0}});
    RunPhysicsSteps(2);
    // The hits are not looked at; the ray runs from x -5 to 15, past all three objects, to show
    // that querying them is harmless.
    Physics2D::RaycastAll({-5, 0.5f}, Vector2::right(), 20);
    const std::vector<std::string> warnings = log.Warnings();
    EXPECT_GE(warnings.size(), 2u);
    for (const std::string& w : warnings) {
        EXPECT_NE(w.find("collider on \""), std::string::npos) << w;
    }
}

TEST_F(PhysicsTest, ShapeEditsTakeEffectAtOnce) {
    BoxCollider2D* box = Box("Box", {0, 0});
    box->SetSize({4, 1});
    EXPECT_NEAR(Physics2D::Raycast({-5, 0}, Vector2::right(), 10).distance, 3, 1e-4f);
    // The box now spans x -1 to 3, so the ray's distance grows from 3 to 4, and -1.5, inside
    // before, is outside.
    box->SetOffset({1, 0});
    EXPECT_NEAR(Physics2D::Raycast({-5, 0}, Vector2::right(), 10).distance, 4, 1e-4f);
    EXPECT_TRUE(box->OverlapPoint({2.5f, 0}));
    EXPECT_FALSE(box->OverlapPoint({-1.5f, 0}));
}

}  // namespace
}  // namespace df::test

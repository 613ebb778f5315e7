/*
 * Checks how a box body moves through simple level geometry: dropping through one-way platforms,
 * the facing and contacts it remembers, how its ray counts are corrected, and whether ground lies
 * under its leading foot. The tests place pieces around a body, step the engine once, then call
 * Move and compare the displacement and the recorded contacts. Move takes a displacement in world
 * units, so the expected numbers are plain gaps between box edges. The drop test also lets frames
 * pass between moves, because its result depends on elapsed time.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"

namespace df::test {
namespace {

// Small enough to tell a clipped move from a full one; the closest pair here is 0.65 against 0.7.
constexpr float kBasicMoveTolerance = 1e-4f;

class Controller2DTest : public ::testing::Test {
  protected:
    // Moves the body and returns how far it went.
    static Vector3 MoveBy(Controller2D* body, Vector3 v, Vector2 input = {}) {
        // Taken as a copy, since the move changes the position it is compared with.
        const Vector3 before = body->transform()->position();
        body->Move(v, input, false);
        return body->transform()->position() - before;
    }

    // GoogleTest builds the fixture anew for each test, so objects and elapsed time do not carry
    // over.
    Engine engine;
};

TEST_F(Controller2DTest, ADropIgnoresEveryOneWayPlatformForATenthOfASecond) {
    // The body's feet start at 3 - 0.5 = 2.5, exactly on Upper's top (2.45 + 0.05). Lower's top is
    // at 2.2 and Bottom's at 1.5.
    OneWay("Upper", {0, 2.45f}, {4, 0.1f});
    OneWay("Lower", {0, 2.15f}, {4, 0.1f});
    OneWay("Bottom", {0, 1.45f}, {4, 0.1f});
    Controller2D* body = Body({0, 3});
    engine.Step();

    // The downward input starts the drop: the feet go from 2.5 to 2.4 although they stood on
    // Upper.
    EXPECT_TRUE(Near(MoveBy(body, {0, -0.1f, 0}, {0, -1}), {0, -0.1f, 0}, kBasicMoveTolerance));
    EXPECT_FALSE(body->collisions.below);
    EXPECT_TRUE(body->collisions.fallingThroughPlatform);

    engine.Run(5);  // 0.083 s
    ASSERT_TRUE(body->collisions.fallingThroughPlatform);
    // Without input the next platform is passed too while the drop lasts.
    EXPECT_TRUE(Near(MoveBy(body, {0, -0.25f, 0}), {0, -0.25f, 0}, kBasicMoveTolerance));
    EXPECT_FALSE(body->collisions.below);

    // The feet are now at 2.15, already under Lower's top, so Bottom is the next surface to land
    // on. Five frames stay below a tenth of a second and seven exceed it; six would sit right on
    // the limit.
    engine.Run(2);  // 0.117 s
    EXPECT_FALSE(body->collisions.fallingThroughPlatform);
    // A fall of 0.7 is asked for, but only 2.15 - 1.5 = 0.65 is left above Bottom.
    EXPECT_TRUE(Near(MoveBy(body, {0, -0.7f, 0}), {0, -0.65f, 0}, kBasicMoveTolerance));
    EXPECT_TRUE(body->collisions.below);
    EXPECT_EQ(NameOf(body->collisions.hitBelowObj), "Bottom");
}

TEST_F(Controller2DTest, KeepsFacingAndFloorUntilAnotherMoveChangesThem) {
    // Floor's top is at 0 and Ceiling's underside at 2; the body's feet start at 0.1 and its head
    // at 1.1.
    Solid("Floor", {0, -0.5f}, {40, 1});
    Solid("Ceiling", {0, 2.5f}, {4, 1});
    Controller2D* body = Body({0, 0.6f});
    engine.Step();
    EXPECT_EQ(body->collisions.faceDir, 1);

    body->Move({-0.1f, -0.5f, 0}, false);
    EXPECT_EQ(body->collisions.faceDir, -1);
    // velocityOld keeps the displacement as it was asked for, not the 0.1 that the floor allows,
    // so it is compared with zero tolerance.
    EXPECT_TRUE(Near(body->collisions.velocityOld, {-0.1f, -0.5f, 0}, 0));
    EXPECT_EQ(NameOf(body->collisions.hitBelowObj), "Floor");

    // Airborne: nothing new is hit, so the floor stays recorded but is not below any more.
    body->Move({0, 0.2f, 0}, false);
    EXPECT_EQ(body->collisions.faceDir, -1);
    EXPECT_FALSE(body->collisions.below);
    EXPECT_EQ(NameOf(body->collisions.hitBelowObj), "Floor");
    // An ASSERT, because the next line follows this pointer.
    ASSERT_TRUE(body->collisions.ClosestHit.collider);
    EXPECT_EQ(body->collisions.ClosestHit.collider->gameObject()->name(), "Floor");

    // The head is at 1.2 after rising 0.2 from the floor, which leaves 0.8 to the ceiling. Unlike
    // the free move before it, this hit replaces the recorded floor.
    EXPECT_TRUE(Near(MoveBy(body, {0, 1, 0}), {0, 0.8f, 0}, kBasicMoveTolerance));
    EXPECT_EQ(NameOf(body->collisions.hitAboveObj), "Ceiling");
    EXPECT_EQ(NameOf(body->collisions.hitBelowObj), "");
    EXPECT_EQ(body->collisions.ClosestHit.collider->gameObject()->name(), "Ceiling");
}

struct RayCountCase {
    int requested;
    int used;
};

class RayCountTest : public ::testing::TestWithParam<RayCountCase> {
  protected:
    Engine engine;
};

// A 2 x 2 body lands on a pillar under its right edge only and feels a ledge that touches
// only the top of its right face: both need rays at the very edges of the box. The ledge is
// found first and sends the vertical rays from 0.03 further right, so the pillar reaches on.
TEST_P(RayCountTest, CountsBelowTwoAreRaisedAndTheEdgesAreAlwaysProbed) {
    const RayCountCase c = GetParam();
    // Pillar spans x 0.91 to 1.19 with its top at 0, and the body's right edge is at 1. Ledge
    // spans y 2.05 to 2.2, so it overlaps just the top 0.05 of the body's height.
    Solid("Pillar", {1.05f, -0.5f}, {0.28f, 1});
    Solid("Ledge", {1.53f, 2.125f}, {1, 0.15f});
    Controller2D* body = Body({0, 1.1f}, {2, 2});
    // Set before the first step; the corrected counts and the spacings are read after it.
    body->horizontalRayCount = c.requested;
    body->verticalRayCount = c.requested;
    engine.Step();

    EXPECT_EQ(body->horizontalRayCount, c.used);
    EXPECT_EQ(body->verticalRayCount, c.used);
    // The rays are spread over the side less skinWidth at both ends. A count of n leaves n - 1
    // gaps, so 5 rays divide this length by 4, and a count of 1 would divide by zero.
    const float inset = 2 - 2 * RaycastController::skinWidth;
    EXPECT_NEAR(body->horizontalRaySpacing, inset / static_cast<float>(c.used - 1), 1e-5f);
    EXPECT_NEAR(body->verticalRaySpacing, inset / static_cast<float>(c.used - 1), 1e-5f);

    const Vector3 before = body->transform()->position();
    body->Move({0, -0.5f, 0}, false);
    EXPECT_TRUE(Near(body->transform()->position() - before, {0, -0.1f, 0}, kBasicMoveTolerance));
    EXPECT_EQ(Flags(body->collisions), "below right");
}

// 0 and 1 are raised to 2, 2 is the lowest count kept, and 5 passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Counts, RayCountTest,
                         ::testing::Values(RayCountCase{0, 2}, RayCountCase{1, 2},
                                           RayCountCase{2, 2}, RayCountCase{5, 5}),
                         [](const auto& caseInfo) {
                             return "Requested" + std::to_string(caseInfo.param.requested);
                         });

struct GroundAheadCase {
    std::string name;
    // Called inside the test body, so the pieces are made while the fixture's engine exists and
    // not when the case list is built.
    std::function<void()> below;  // what lies past the ledge
    bool facingRight;
    bool grounded;
};

// GoogleTest uses this operator to print the parameter, so a failure shows the case name.
std::ostream& operator<<(std::ostream& os, const GroundAheadCase& c) {
    return os << c.name;
}

class GroundAheadTest : public ::testing::TestWithParam<GroundAheadCase> {
  protected:
    Engine engine;
};

// The floor ends at x = 0.4, under the body but short of its right foot (0.485).
TEST_P(GroundAheadTest, LooksJustBelowTheLeadingFoot) {
    const GroundAheadCase& c = GetParam();
    Solid("Floor", {-9.6f, -0.5f}, {20, 1});
    c.below();
    Controller2D* body = Body({0, 0.5f});
    engine.Step();
    // A small push down records the floor contact before the look ahead.
    body->Move({0, -0.01f, 0}, false);
    ASSERT_TRUE(body->collisions.below);

    EXPECT_EQ(body->isGrounedAhead(c.facingRight), c.grounded);
}

// A step whose top is at -0.3 counts and one at -0.4 does not, which puts the reach below the feet
// between those two depths. The steps begin at x = 0.4, right where the floor ends.
INSTANTIATE_TEST_SUITE_P(Ledges, GroundAheadTest,
                         ::testing::ValuesIn(std::vector<GroundAheadCase>{
                             {"NothingAheadOfTheLeadingFoot", [] {}, true, false},
                             {"FloorUnderTheOtherFoot", [] {}, false, true},
                             {"StepWithinReach",
                              [] {
                                  Solid("Step", {1.9f, -0.6f}, {3, 0.6f});
                              },
                              true, true},
                             {"StepOutOfReach",
                              [] {
                                  Solid("Step", {1.9f, -0.7f}, {3, 0.6f});
                              },
                              true, false},
                             {"OneWayPlatformCounts",
                              [] {
                                  OneWay("Step", {1.9f, -0.6f}, {3, 0.6f});
                              },
                              true, true},
                             {"UnrevealedHiddenBlockCounts",
                              [] {
                                  Hidden("Step", {1.9f, -0.6f}, {3, 0.6f}, false);
                              },
                              true, true},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace df::test

/*
 * Runs single moves of a character body against small hand-built levels and compares the
 * displacement, contact flags, touched objects and slope angle with a table. For each row the test
 * builds the level, creates the body, steps the engine once, applies any preparation, and then
 * makes the one move that is measured. Shared helpers provide round figures: the floor's top is at
 * y = 0 and the body is a unit square, so most expected values are plain gaps between faces. Rays
 * start 0.015 inside the box, and that skin explains the less even numbers.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"

namespace df::test {
namespace {

// One move of a fresh 1 x 1 body through a small level, and what it must do.
struct MoveCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::function<void()> level;
    Vector2 centre;
    Vector3 move;
    Vector3 expected;  // the body's displacement
    // Compared as a whole string, so the words must come in the order Flags writes them, as in
    // "below right climbing".
    std::string flags;
    std::string touched;  // objects recorded per side
    // Runs after the level is built and before the starting position is noted, so moves made here
    // do not count towards the expected displacement.
    std::function<void(Controller2D&)> prepare = nullptr;
    Vector2 input = {};
    bool standingOnPlatform = false;
    // Rows that leave this out still check the angle, and expect 0.
    float slopeAngle = 0;  // kAnyAngle: not looked at
};

// Negative, so it cannot be mistaken for a real slope angle.
constexpr float kAnyAngle = -1;

// GoogleTest prints the parameter of a failing case with this. Without it the output would be a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& os, const MoveCase& c) {
    return os << c.name;
}

// Lists the sides in the fixed order left, right, below, above, separated by single spaces, for
// example "right=Wall below=Floor". The table's strings must follow the same order, and sides
// without an object are left out.
std::string Touched(const CollisionInfo& c) {
    std::string s;
    const auto add = [&s](const char* side, const Ref<GameObject>& o) {
        if (o) {
            s += s.empty() ? "" : " ";
            s += std::string(side) + "=" + o->name();
        }
    };
    add("left", c.hitLeft);
    add("right", c.hitRight);
    add("below", c.hitBelowObj);
    add("above", c.hitAboveObj);
    return s;
}

constexpr float kMoveTableTolerance = 1e-4f;
const float kTan30 = std::tan(30 * Mathf::Deg2Rad);

void Floor() {
    // The slab is 1 high around y = -0.5, which puts its top at 0. It reaches from x = -20 to 20.
    Solid("Floor", {0, -0.5f}, {40, 1});
}
// A wall whose left face is at x.
void WallAt(float x, const char* name = "Wall") {
    Solid(name, {x + 0.5f, 2}, {1, 4});
}
// A wall that starts above the floor, so vertical rays never start inside it.
void HighWallAt(float x, const char* layer = "Ground") {
    // The bottom edge is at y = 0.5, while a standing body's lower rays start at 0.015. The body's
    // upper half still faces the wall.
    Solid("Wall", {x + 0.5f, 2.5f}, {1, 4}, layer);
}

// The body's box is 1 x 1, so a centre at y = 0.5 stands on the floor and one at x = 0 has
// its right face at 0.5 and its rays' origins at 0.485.
const std::vector<MoveCase>& Cases() {
    // These are static so that lambdas with an empty capture list can read them.
    static const Vector2 risingFoot{0, 0};
    // The height 10 × tan 30° = 5.77 brings the slope down to y = 0 over its 10 units. The body's
    // rear corner is at x = 3, and over a step of 0.1 the slope drops 0.0577: a body started 0.04
    // above the surface still follows it, one started 0.06 above falls freely.
    static const Vector2 fallingFoot{0, 10 * kTan30};
    static const std::vector<MoveCase> cases = {
        {"FallsFreelyAndCarriesDepth",
         Floor,
         {0, 5},
         {0.1f, -0.2f, 0.5f},
         {0.1f, -0.2f, 0.5f},
         "",
         ""},
        {"LandsFlushOnTheFloor",
         Floor,
         {0, 0.6f},
         {0, -0.5f, 0},
         {0, -0.1f, 0},
         "below",
         "below=Floor"},
        {"StandsOnTheFloor",
         Floor,
         {0, 0.5f},
         {0.05f, -0.01f, 0},
         {0.05f, 0, 0},
         "below",
         "below=Floor"},
        {"HeadStopsUnderACeiling",
         [] {
             Floor();
             // The underside is at y = 2 and the head at 1.9, so 0.1 of the 0.3 rise is left.
             Solid("Ceiling", {0, 2.5f}, {4, 1});
         },
         {0, 1.4f},
         {0, 0.3f, 0},
         {0, 0.1f, 0},
         "above",
         "above=Ceiling"},
        {"WallWithinReachStopsTheBodyWhereItIs",
         [] {
             Floor();
             // The gap is 0.05 and the step 0.1. A wall within reach cancels the sideways move
             // altogether, so the body does not close the gap.
             WallAt(0.55f);
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0, 0, 0},
         "below right",
         "right=Wall below=Floor"},
        {"WallBeyondReachLetsTheBodyMove",
         [] {
             Floor();
             // The gap of 0.2 is longer than the step, so the whole 0.1 is walked.
             WallAt(0.7f);
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0.1f, 0, 0},
         "below",
         "below=Floor"},
        {"StillBodyFindsAWallItFaces",
         [] {
             Floor();
             // The face is 0.055 from the ray origins at 0.485, inside the probe of 0.075. The
             // body faces right unless told otherwise.
             WallAt(0.54f);
         },
         {0, 0.5f},
         {0, -0.01f, 0},
         {0, 0, 0},
         "below right",
         "right=Wall below=Floor"},
        {"StillBodyProbeReachesOnly0075",
         [] {
             Floor();
             // Now 0.085 from the ray origins and out of reach, although just 0.07 from the body's
             // own face: the probe is measured from inside the skin.
             WallAt(0.57f);
         },
         {0, 0.5f},
         {0, -0.01f, 0},
         {0, 0, 0},
         "below",
         "below=Floor"},
        {"StillBodyProbesTheSideItLastMovedTo",
         [] {
             Floor();
             // The right face is at x = -0.54, the mirror image of the wall at 0.54. It is found
             // because the preparation turns the body to the left.
             Solid("Wall", {-1.04f, 2}, {1, 4});
         },
         {0, 0.5f},
         {0, -0.01f, 0},
         {0, 0, 0},
         "below left",
         "left=Wall below=Floor",
         [](Controller2D& c) { c.collisions.faceDir = -1; }},
        {"StillBodyDoesNotProbeBehindIt",
         [] {
             Floor();
             // The same wall on the left, but the body keeps its starting direction, so the probe
             // goes the other way.
             Solid("Wall", {-1.04f, 2}, {1, 4});
         },
         {0, 0.5f},
         {0, -0.01f, 0},
         {0, 0, 0},
         "below",
         "below=Floor"},
        {"StepShorterThanTheSkinStillProbes0075",
         [] {
             Floor();
             // The step of 0.01 is less than the skin of 0.015, yet the face 0.065 from the ray
             // origins is found by the 0.075 probe.
             WallAt(0.55f);
         },
         {0, 0.5f},
         {0.01f, -0.01f, 0},
         {0, 0, 0},
         "below right",
         "right=Wall below=Floor"},
        {"WallTheRaysStartInsideIsNotAWall",
         [] {
             Floor();
             // The wall spans x = 0.47 to 1.47, so the rays start within it at 0.485. Such a hit
             // is ignored and the body can walk on.
             HighWallAt(0.47f);
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0.1f, 0, 0},
         "below",
         "below=Floor"},
        {"FaceOf85DegreesIsAWall",
         [] {
             Floor();
             // At 85 degrees the face is too steep to climb and is recorded as a contact on the
             // right, like an upright wall.
             Ramp("Cliff", {0.55f, 0}, 85, 0.5f, true);
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0, 0, 0},
         "below right",
         "right=Cliff below=Floor"},
        // The foot of the ramp is reached first (0.065), the rest of the step climbs at 45°.
        {"NewSlopeIsWalkedToThenClimbed",
         [] {
             Floor();
             // The bottom ray runs at y = 0.015 and meets the face at x = 0.565, 0.08 from its
             // origin. Less the skin, 0.065 is walked first. The remaining 0.035 × cos 45° =
             // 0.02475 is added both across and up, giving 0.08975 and 0.02475.
             Ramp("Ramp", {0.55f, 0}, 45, 5, true);
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0.08975f, 0.02475f, 0},
         "below climbing",
         "",
         nullptr,
         {},
         false,
         45},
        // Not climbing, the slope's foot is met as a wall.
        {"JumpingFasterThanTheSlopeRisesLeavesIt",
         [] {
             Floor();
             // Climbing with a step of 0.1 would rise 0.1 × sin 45° = 0.0707. The move already
             // rises 0.3, so the climb does not take over.
             Ramp("Ramp", {0.55f, 0}, 45, 5, true);
         },
         {0, 0.5f},
         {0.1f, 0.3f, 0},
         {0, 0.3f, 0},
         "right",
         "right=Ramp"},
        {"StandingOn30DegreesAStepOf01Climbs",
         [] { Ramp("Ramp", risingFoot, 30, 10, true); },
         {2.5f, RampY(risingFoot, 30, 3, true) + 0.5f},
         {0.1f, -0.01f, 0},
         {0.1f * std::cos(30 * Mathf::Deg2Rad), 0.05f, 0},
         "below climbing",
         "",
         // A first step on the slope leaves slopeAngleOld at the slope's angle.
         [](Controller2D& c) {
             c.Move({0.1f, -0.01f, 0}, false);
         },
         {},
         false,
         30},
        // Blocked mid-climb, the body rises by the slope over the distance it could still go
        // (0.03), but moves no nearer the wall.
        {"WallMetWhileClimbingKeepsTheBodyOnTheSlope",
         [] { Ramp("Ramp", risingFoot, 30, 10, true); },
         {2.5f, RampY(risingFoot, 30, 3, true) + 0.5f},
         {0.1f, -0.01f, 0},
         {0, 0.03f * kTan30, 0},
         "below right climbing",
         "right=Wall",
         [](Controller2D& c) {
             c.Move({0.1f, -0.01f, 0}, false);
             const Rect b = c.boxcollider->bounds();
             // Built from the bounds after the first step, since the gap of 0.03 must be measured
             // from where the body has come to stand. Blocked, it rises 0.03 × tan 30° = 0.0173.
             Solid("Wall", {b.xMax() + 0.03f + 0.5f, b.yMin() + 1}, {1, 4});
         },
         {},
         false,
         kAnyAngle},
        // Wedged in a V: the descent found under the rear foot is undone and the far side is
        // climbed with the whole step, after walking the 0.026 to its surface.
        {"DescentIntoAValleyClimbsTheFarSide",
         [] {
             // The two slopes meet at (3, 0), and the body's bottom corners rest on them at 2.5
             // and 3.5, 0.289 up. After 0.026 is walked, 0.074 is left to climb: 0.074 × cos 30° =
             // 0.064 brings x to 0.090, and 0.074 × sin 30° = 0.037 is the rise.
             Ramp("Fall", {-2, 5 * kTan30}, 30, 5, false);
             Ramp("Rise", {3, 0}, 30, 5, true);
         },
         {3, 0.5f * kTan30 + 0.5f},
         {0.1f, -0.01f, 0},
         {0.09008f, 0.03701f, 0},
         "below climbing",
         "",
         nullptr,
         {},
         false,
         30},
        {"FaceSteeperThanTheDescentLimitIsNotFollowed",
         [] {
             // Under the body's left corner at x = 0.25 the face is at 6 - 0.25 × tan 85° = 3.14,
             // close below the body's bottom at 3.2. It is near enough to matter, so the steepness
             // is what keeps the body from following it.
             Ramp("Cliff", {0, 6}, 85, 0.5f, false);
         },
         {0.75f, 3.7f},
         {0.1f, -0.01f, 0},
         {0.1f, -0.01f, 0},
         "",
         ""},
        // Only the bottom ray climbs: a slope met higher up the body is a wall.
        {"SlopeAboveTheFeetIsAWall",
         [] {
             Floor();
             // The foot is at y = 0.2, above the bottom ray at 0.015, so the slope meets rays
             // higher up, which treat it as a wall.
             Ramp("Float", {0.5f, 0.2f}, 60, 1, true);
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0, 0, 0},
         "below right",
         "right=Float below=Floor"},
        // A ledge ahead at the height the climb reaches: the step ends a skin short of it.
        {"GroundMetMidClimbShortensTheStep",
         [] { Ramp("Ramp", risingFoot, 30, 10, true); },
         {2.5f, RampY(risingFoot, 30, 3, true) + 0.5f},
         {0.1f, -0.01f, 0},
         {0.05f, 0.05f, 0},
         "below climbing",
         "",
         [](Controller2D& c) {
             c.Move({0.1f, -0.01f, 0}, false);
             const Rect b = c.boxcollider->bounds();
             // The near face is 0.05 ahead of the body, and the ledge spans 0.05 to 0.08 above its
             // feet. After the climb of 0.05 the bottom ray runs at 0.065, through the ledge's
             // middle. It meets an upright face there, which is why the recorded angle is 90.
             Solid("Ledge", {b.xMax() + 0.175f, b.yMin() + 0.065f}, {0.25f, 0.03f});
         },
         {},
         false,
         90},
        {"CeilingShortensAClimbAlongTheSlope",
         [] { Ramp("Ramp", risingFoot, 45, 10, true); },
         {2.5f, 3.5f},
         {0.1f, -0.01f, 0},
         {0.02f, 0.02f, 0},
         "above climbing",
         "above=Ceiling",
         [](Controller2D& c) {
             c.Move({0.1f, -0.01f, 0}, false);
             const Rect b = c.boxcollider->bounds();
             // The underside is placed 0.02 above the head. The climb would rise 0.0707 but is cut
             // to 0.02, and the sideways part shrinks with it to 0.02 / tan 45° = 0.02, so the
             // body stays on the slope.
             Solid("Ceiling", {b.center().x, b.yMax() + 0.02f + 0.5f}, {4, 1});
         },
         {},
         false,
         45},
        // The leading vertical ray sits a skin ahead of the rear foot, where the slope is
        // 0.015 × tan 30° lower, so the body ends 0.0587 down rather than 0.05.
        {"DescendsASlopeItStandsOn",
         [] { Ramp("Ramp", fallingFoot, 30, 10, false); },
         {3.5f, RampY(fallingFoot, 30, 3, false) + 0.5f},
         {0.1f, -0.01f, 0},
         {0.0866f, -0.0587f, 0},
         "below descending",
         "below=Ramp",
         nullptr,
         {},
         false,
         30},
        {"StaysOnASlopeWithinReachOfTheRearFoot",
         [] { Ramp("Ramp", fallingFoot, 30, 10, false); },
         {3.5f, RampY(fallingFoot, 30, 3, false) + 0.54f},
         {0.1f, -0.01f, 0},
         {0.0866f, -0.06f, 0},
         "below descending",
         "",
         nullptr,
         {},
         false,
         30},
        {"FallsFreelyAboveASlopeOutOfReach",
         [] { Ramp("Ramp", fallingFoot, 30, 10, false); },
         {3.5f, RampY(fallingFoot, 30, 3, false) + 0.56f},
         {0.1f, -0.01f, 0},
         {0.1f, -0.01f, 0},
         "",
         ""},
        // The rear foot hangs over ground that falls away behind the body, not ahead of it.
        {"SlopeFallingAwayBehindIsNoDescent",
         [] {
             // Flat at y = 3 up to x = 0, then falling to the right at 30 degrees. Moving left,
             // the rear corner is the right one at x = 0.4, over the falling part, while the left
             // half still stands on the flat.
             Polygon("Roof", {{-5, 0}, {5, 0}, {5, 3 - 5 * kTan30}, {0, 3}, {-5, 3}});
         },
         {-0.1f, 3.5f},
         {-0.5f, -0.01f, 0},
         {-0.5f, 0, 0},
         "below",
         "below=Roof"},
        {"JumpsUpThroughAOneWayPlatform",
         [] {
             Floor();
             // The ledge's underside is at y = 2 and the head at 1.9, so the rise of 0.3 takes the
             // body into it without a contact.
             OneWay("Ledge", {0, 2.25f}, {4, 0.5f});
         },
         {0, 1.4f},
         {0, 0.3f, 0},
         {0, 0.3f, 0},
         "",
         ""},
        {"LandsOnAOneWayPlatformFromAbove",
         [] {
             // The ledge's top is at y = 2.5 and the feet at 2.6, so 0.1 of the fall remains.
             OneWay("Ledge", {0, 2.25f}, {4, 0.5f});
         },
         {0, 3.1f},
         {0, -0.3f, 0},
         {0, -0.1f, 0},
         "below",
         "below=Ledge"},
        {"OneWayPlatformTheBodyIsInsideIsIgnored",
         [] {
             // The feet are at y = 2.3, between the underside at 2 and the top at 2.5, so a body
             // partway through keeps falling.
             OneWay("Ledge", {0, 2.25f}, {4, 0.5f});
         },
         {0, 2.8f},
         {0, -0.1f, 0},
         {0, -0.1f, 0},
         "",
         ""},
        {"DropsThroughAOneWayPlatformWithInputDown",
         [] {
             // The feet stand exactly on the top at y = 2.5. The downward input of -1 is what lets
             // the body through.
             OneWay("Ledge", {0, 2.25f}, {4, 0.5f});
         },
         {0, 3},
         {0, -0.1f, 0},
         {0, -0.1f, 0},
         "",
         "",
         nullptr,
         {0, -1}},
        {"OnlyAFullDownInputDrops",
         [] {
             // The same stance with an input of -0.5, which is not enough.
             OneWay("Ledge", {0, 2.25f}, {4, 0.5f});
         },
         {0, 3},
         {0, -0.1f, 0},
         {0, 0, 0},
         "below",
         "below=Ledge",
         nullptr,
         {0, -0.5f}},
        {"InputDownOnSolidGroundDoesNotDrop",
         Floor,
         {0, 0.5f},
         {0, -0.1f, 0},
         {0, 0, 0},
         "below",
         "below=Floor",
         nullptr,
         {0, -1}},
        {"WalksSidewaysThroughAOneWayPlatform",
         [] {
             Floor();
             // The near face is at x = 0.55, where a solid wall would stop this step.
             OneWay("Ledge", {1.05f, 0.5f}, {1, 1});
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0.1f, 0, 0},
         "below",
         "below=Floor"},
        {"WallBehindAOneWayPlatformStillStops",
         [] {
             Floor();
             // The thin ledge spans x = 0.52 to 0.54, in front of the wall at 0.55. A ray has to
             // pass over the ledge and go on to its next hit, or the wall would be missed.
             OneWay("Ledge", {0.53f, 0.5f}, {0.02f, 1});
             WallAt(0.55f);
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0, 0, 0},
         "below right",
         "right=Wall below=Floor"},
        {"PassesAnUnrevealedHiddenBlockSideways",
         [] {
             Floor();
             // The near face is at x = 0.55, within this step. The last argument is the revealed
             // state, and just that differs from the next case.
             Hidden("Secret", {1.05f, 0.5f}, {1, 1}, false);
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0.1f, 0, 0},
         "below",
         "below=Floor"},
        {"RevealedHiddenBlockIsAWall",
         [] {
             Floor();
             Hidden("Secret", {1.05f, 0.5f}, {1, 1}, true);
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0, 0, 0},
         "below right",
         "right=Secret below=Floor"},
        {"FallsThroughAnUnrevealedHiddenBlock",
         [] {
             Hidden("Secret", {0, 2.25f}, {4, 0.5f}, false);
         },
         {0, 3.1f},
         {0, -0.3f, 0},
         {0, -0.3f, 0},
         "",
         ""},
        {"StandsOnARevealedHiddenBlock",
         [] {
             Hidden("Secret", {0, 2.25f}, {4, 0.5f}, true);
         },
         {0, 3.1f},
         {0, -0.3f, 0},
         {0, -0.1f, 0},
         "below",
         "below=Secret"},
        {"HeadStrikesAnUnrevealedHiddenBlock",
         [] {
             // Struck from below, a block not yet revealed does stop the body: its underside is at
             // y = 2 and the head at 1.9. From the side or from above it lets the body pass.
             Hidden("Secret", {0, 2.25f}, {4, 0.5f}, false);
         },
         {0, 1.4f},
         {0, 0.3f, 0},
         {0, 0.1f, 0},
         "above",
         "above=Secret"},
        {"StandingOnAPlatformReportsBelowInMidAir",
         Floor,
         {0, 5},
         {0, -0.1f, 0},
         {0, -0.1f, 0},
         "below",
         "",
         nullptr,
         {},
         true},
        {"OwnBoxOnTheMaskIsNeverAHit",
         Floor,
         {0, 5},
         {0.1f, -0.2f, 0},
         {0.1f, -0.2f, 0},
         "",
         "",
         [](Controller2D& c) { c.gameObject()->SetLayer(Layer("Ground")); }},
        {"BodySunkIntoTheFloorRisesBackASkin",
         Floor,
         {0, 0.4f},
         {0, -0.1f, 0},
         {0, 0.015f, 0},
         "below",
         "below=Floor"},
        {"WithoutHorizontalRaysWalksThroughWalls",
         [] {
             Floor();
             // The step carries the body 0.05 into the wall. The raised bottom edge matters here,
             // since the front lower ray then starts at x = 0.585, under the wall and not inside
             // it.
             HighWallAt(0.55f);
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0.1f, 0, 0},
         "below",
         "below=Floor",
         [](Controller2D& c) { c.horizontalCollide = false; }},
        {"WithoutPhysicsIgnoresWallsAndFloors",
         [] {
             Floor();
             // The whole move is applied, even the 0.2 down into the floor, and no contact is
             // recorded.
             WallAt(0.55f);
         },
         {0, 0.5f},
         {0.1f, -0.2f, 0},
         {0.1f, -0.2f, 0},
         "",
         "",
         [](Controller2D& c) { c.HandlePhysic = false; }},
        {"SeparateHorizontalMaskLeavesAWallOut",
         [] {
             Floor();
             // The wall is on the Platform layer, which the horizontal mask in the preparation
             // leaves out. The floor is still found from below.
             HighWallAt(0.55f, "Platform");
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0.1f, 0, 0},
         "below",
         "below=Floor",
         [](Controller2D& c) {
             // The flag makes the horizontal rays use their own mask. In the next case it is what
             // adds the wall.
             c.useSperateHorizontal = true;
             c.collisionMasHorizontal = LayerMask::GetMask("Ground");
         }},
        {"SeparateHorizontalMaskCanAddAWall",
         [] {
             Floor();
             HighWallAt(0.55f, "Platform");
         },
         {0, 0.5f},
         {0.1f, -0.01f, 0},
         {0, 0, 0},
         "below right",
         "right=Wall below=Floor",
         [](Controller2D& c) {
             // The shared mask is narrowed to Ground, so the wall on the Platform layer can be
             // found through the horizontal mask alone.
             c.collisionMask = LayerMask::GetMask("Ground");
             c.useSperateHorizontal = true;
             c.collisionMasHorizontal =
                 LayerMask::GetMask(std::vector<std::string>{"Ground", "Platform"});
         }},
    };
    return cases;
}

// GoogleTest makes a new fixture for each row, so each one starts with its own engine and no
// geometry is left over from the row before.
class Controller2DMoveTest : public ::testing::TestWithParam<MoveCase> {
  protected:
    Engine engine;
};

TEST_P(Controller2DMoveTest, MovesAndRecordsContacts) {
    const MoveCase& c = GetParam();
    // The engine member already exists here, so the pieces are created under it. The level comes
    // before the body, and the step comes before any preparation, which may move the body or read
    // its bounds.
    c.level();
    Controller2D* body = Body(c.centre);
    engine.Step();
    if (c.prepare) {
        c.prepare(*body);
    }
    // Noted after the preparation, so the difference below covers the measured move alone.
    const Vector3 before = body->transform()->position();
    body->Move(c.move, c.input, c.standingOnPlatform);
    const Vector3 moved = body->transform()->position() - before;

    // All three axes are compared. The first case relies on this to show that depth passes through
    // unchanged.
    EXPECT_TRUE(Near(moved, c.expected, kMoveTableTolerance));
    EXPECT_EQ(Flags(body->collisions), c.flags);
    EXPECT_EQ(Touched(body->collisions), c.touched);
    if (c.slopeAngle != kAnyAngle) {
        EXPECT_NEAR(body->collisions.slopeAngle, c.slopeAngle, 1e-3f);
    }
}

// Each row's name becomes the test's suffix, so a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, Controller2DMoveTest, ::testing::ValuesIn(Cases()),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace df::test

/*
 * Steps moving platforms through the engine and compares their positions with path times worked
 * out by hand, at 60 frames to the second. MakePlatform builds the platform, each test sets its
 * further options on the returned component, and RunTo or engine.Run then advances the clock.
 * Besides travel, the tests check what happens to bodies on top or in the way, and how level
 * events and a switch hold the platform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedBuilder.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Time.h"
#include "platforms/PlatformController.h"
#include "platforms/PlatformControllerNEW.h"
#include "platforms/PlatformControllerSwitcher.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"

namespace df::test {
namespace {

// At 2 units/s one frame covers about 0.033, so this absorbs a start or arrival that is one frame
// off.
constexpr float kPlatformTolerance = 0.05f;

// Takes an absolute clock time, so a time already reached runs no step. The half-frame margin
// keeps clock rounding from adding a frame: for 0.9 s the loop ends once the clock passes about
// 0.892, which is frame 54.
void RunTo(Engine& engine, float seconds) {
    while (Time::time() < seconds - Engine::kFrameTime / 2) {
        engine.Step();
    }
}

Vector3 Pos(const Component* c) {
    return c->transform()->position();
}

// A 3 x 0.5 platform whose top edge is at `top`, carrying bodies on the Player layer.
template <class P = PlatformControllerNEW>
P* MakePlatform(Vector2 top, std::vector<Vector3> waypoints, float speed, float waitTime) {
    GameObject* o = GameObject::Create("Platform");
    o->SetLayer(Layer("Platform"));
    o->transform().SetPosition({top.x, top.y, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    // Shifted down by half its height, the box covers y -0.5 to 0 around the object, so the
    // object's position is the middle of the top edge.
    box->SetSize({3, 0.5f});
    box->SetOffset({0, -0.25f});
    auto* p = o->AddComponent<P>();
    p->passengerMask = LayerMask::GetMask("Player");
    p->localWaypoints = std::move(waypoints);
    p->speed = speed;
    p->waitTime = waitTime;
    return p;
}

struct TravelCase {
    std::string name;
    bool isLoop;
    bool cyclic;
    Vector3 at5_75;
};

class PlatformTravel : public ::testing::TestWithParam<TravelCase> {};

// Path (0,0) → (2,0) → (2,2) at 2 units/s, 0.5 s waits and a 0.5 s start delay: it starts at
// 0.5 s, waits until 1 s, reaches (2,0) at 2 s and (2,2) at 3.5 s; then the modes part.
TEST_P(PlatformTravel, TravelsItsPathInItsMode) {
    const TravelCase& c = GetParam();
    Engine engine;
    auto* p = MakePlatform({0, 0}, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 2, 0.5f);
    p->delayStart = 0.5f;
    p->isLoop = c.isLoop;
    p->cyclic = c.cyclic;

    RunTo(engine, 0.9f);
    EXPECT_TRUE(Near(Pos(p), {0, 0, 0}, 1e-6f)) << "start delay, then the first wait";
    RunTo(engine, 1.5f);
    EXPECT_TRUE(Near(Pos(p), {1, 0, 0}, kPlatformTolerance));
    // 2.25 s and 3.75 s lie mid-way through the waits of 2 to 2.5 s and 3.5 to 4 s, so a frame of
    // drift cannot change the result.
    RunTo(engine, 2.25f);
    EXPECT_TRUE(Near(Pos(p), {2, 0, 0}, kPlatformTolerance));
    RunTo(engine, 3.75f);
    EXPECT_TRUE(Near(Pos(p), {2, 2, 0}, kPlatformTolerance));
    RunTo(engine, 5.75f);
    EXPECT_TRUE(Near(Pos(p), c.at5_75, kPlatformTolerance));
    EXPECT_EQ(p->isFinishedWays(), !c.isLoop);
    EXPECT_EQ(p->enabled(), c.isLoop);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlatformTravel,
                         ::testing::Values(
                             // Back at (2,0) by 5 s, a quarter of the way home by 5.75 s.
                             TravelCase{"PingPong", true, false, {1.5f, 0, 0}},
                             // The closing leg of 2.83 units ends at 5.41 s and it waits at home.
                             TravelCase{"Circuit", true, true, {0, 0, 0}},
                             // Stops for good at the last waypoint.
                             TravelCase{"OneWay", false, false, {2, 2, 0}}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(PlatformControllerNEWTest, WaypointsFromPathsSkipInactiveChildren) {
    Engine engine;
    GameObject* paths = GameObject::Create("Paths");
    paths->transform().SetPosition({5, 5, 0});
    const std::vector<Vector3> points = {{0, 0, 0}, {9, 9, 0}, {4, 0, 0}};
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* point = GameObject::Create("P" + std::to_string(i));
        point->transform().SetParent(&paths->transform(), false);
        point->transform().SetLocalPosition(points[i]);
        point->SetActive(i != 1);
    }
    // The list is empty, so the path can come only from the children. Their offsets (0,0) and
    // (4,0) are added to the platform's own (1,1), giving (1,1) and (5,1); the parent's (5,5)
    // plays no part.
    auto* p = MakePlatform({1, 1}, {}, 2, 0);
    p->Paths = paths;
    engine.Step();
    ASSERT_EQ(p->globalWaypoints.size(), 2u);
    EXPECT_TRUE(Near(p->globalWaypoints[0], {1, 1, 0}, 1e-6f));
    EXPECT_TRUE(Near(p->globalWaypoints[1], {5, 1, 0}, 1e-6f));
}

struct CarryCase {
    std::string name;
    Vector3 leg;  // the platform's one move, taking 1 s
};

// HeroTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PlatformCarry : public HeroTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(PlatformCarry, TheHeroRidesAlongStandingOnIt) {
    const CarryCase& c = GetParam();
    Solid("Floor", {0, -10}, {40, 1});
    // A speed equal to the leg's length makes each leg last 1 s, even the diagonal's 1.41 units.
    // The 5 s wait then holds the platform at the far end for the checks.
    auto* p = MakePlatform({0, 0}, {{0, 0, 0}, c.leg}, c.leg.magnitude(), 5);
    Player* hero = MakeHero({0.5f, 0.1f});
    engine.Run(10);  // lands
    ASSERT_NEAR(Feet(hero).y, 0, 0.01f);
    p->nextMoveTime = 0;  // skip the first wait

    engine.Run(62);
    EXPECT_TRUE(Near(Pos(p), c.leg, 1e-3f));
    EXPECT_NEAR(Feet(hero).x, 0.5f + c.leg.x, kPlatformTolerance);
    EXPECT_NEAR(Feet(hero).y, c.leg.y, 0.02f) << "stands on the platform's top";
    EXPECT_TRUE(hero->controller->collisions.below);
}

INSTANTIATE_TEST_SUITE_P(Directions, PlatformCarry,
                         ::testing::Values(CarryCase{"Up", {0, 1, 0}},
                                           CarryCase{"Down", {0, -1, 0}},
                                           CarryCase{"Sideways", {1, 0, 0}},
                                           CarryCase{"Diagonal", {-1, 1, 0}}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(PlatformControllerNEWTest, CarriesALooseBodyOnTopAndPushesOneInItsWay) {
    Engine engine;
    Solid("Floor", {0, 0.5f}, {40, 1});  // top at 1
    // Hovering: spans y 1..1.5, x 0.5..3.5, and travels 3 units right.
    auto* p = MakePlatform({2, 1.5f}, {{0, 0, 0}, {3, 0, 0}}, 2, 5);
    Controller2D* rider = Body({1.5f, 2});    // on top of it
    // Bodies reach half a unit from their centre, so its left edge is at 4.5, one unit ahead of
    // the platform's right edge. It is pushed for the last 2 of the 3 units and ends at x = 7.
    Controller2D* blocked = Body({5, 1.5f});  // on the floor, in the way
    engine.Step();
    p->nextMoveTime = 0;
    engine.Run(100);

    EXPECT_TRUE(Near(Pos(p), {5, 1.5f, 0}, 1e-3f));
    EXPECT_TRUE(Near(Pos(rider), {4.5f, 2, 0}, 1e-3f)) << "moved by the same displacement";
    // Pushed ahead to the platform's right edge, kept down on the floor.
    EXPECT_NEAR(Pos(blocked).x - 0.5f, 6.5f, 0.02f);
    EXPECT_NEAR(Pos(blocked).y, 1.5f, 1e-3f);
}

TEST_F(HeroTest, APlatformThatMovesOnlyWhileCarryingKeepsItsProgress) {
    TileGround("Floor", -20, 20);  // top at 0
    auto* p = MakePlatform({10, 2}, {{0, 0, 0}, {4, 0, 0}}, 1, 0);
    p->moveWhenPlayer = true;
    Player* hero = MakeHero({0, 0});
    engine.Run(120);
    EXPECT_TRUE(Near(Pos(p), {10, 2, 0}, 1e-6f)) << "no rider, no travel";

    hero->transform()->SetPosition({10.5f, 2.05f, 0});
    engine.Run(60);
    const float reached = Pos(p).x;
    EXPECT_GT(reached, 10.8f);
    EXPECT_NEAR(Feet(hero).x, reached + 0.5f, 0.05f);

    hero->transform()->SetPosition({0, 0, 0});  // off it
    engine.Run(60);
    // One frame at 1 unit/s is about 0.017, so the slack allows a single further step after the
    // hero is gone.
    EXPECT_NEAR(Pos(p).x, reached, 0.02f) << "freezes where the rider left";

    hero->transform()->SetPosition({reached + 0.5f, 2.05f, 0});
    engine.Run(30);
    // Half a second of travel would give 0.5; the hero first has to drop 0.05 onto the top, so a
    // little less is expected.
    EXPECT_NEAR(Pos(p).x, reached + 0.45f, 0.1f) << "goes on from there";
}

TEST(PlatformControllerNEWTest, LevelEventsHaltAndReleaseIt) {
    Engine engine;
    auto* p = MakePlatform({0, 0}, {{0, 0, 0}, {10, 0, 0}}, 1, 0);
    engine.Run(30);
    const float before = Pos(p).x;
    EXPECT_GT(before, 0.3f);

    // The On in the name turns the stopping on: this call halts the platform and IOnStopMovingOff
    // sets it going again.
    GameManager::Broadcast([](IListener& l) { l.IOnStopMovingOn(); });
    engine.Run(60);
    EXPECT_NEAR(Pos(p).x, before, 1e-6f);

    GameManager::Broadcast([](IListener& l) { l.IOnStopMovingOff(); });
    engine.Run(60);
    // The halted second is not made up, or this would be near before + 2.
    EXPECT_NEAR(Pos(p).x, before + 1, kPlatformTolerance);
}

TEST(PlatformControllerNEWTest, ASwitchHoldsItAfterItsDelayAndEachHitToggles) {
    Engine engine;
    auto* p = MakePlatform({0, 0}, {{0, 0, 0}, {10, 0, 0}}, 1, 0);
    p->delayStart = 0.2f;
    GameObject* switchObject = GameObject::Create("Switch");
    switchObject->SetActive(false);  // wired up before it is created, as a scene does
    auto* sw = switchObject->AddComponent<PlatformControllerSwitcher>();
    sw->targetControl = p;
    switchObject->SetActive(true);
    engine.Run(60);
    EXPECT_TRUE(Near(Pos(p), {0, 0, 0}, 1e-6f)) << "Play() after the delay is ignored";

    // The switch has held the platform since it became active, so the first hit releases it and
    // the second holds it again. A full unit in the next 60 frames shows that the 0.2 s delay is
    // not served again.
    sw->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    engine.Run(60);
    const float ran = Pos(p).x;
    EXPECT_NEAR(ran, 1, kPlatformTolerance);

    sw->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    engine.Run(60);
    EXPECT_NEAR(Pos(p).x, ran, 1e-6f);
}

// The platform rises from 0.2 s to 1.2 s, waits until 1.4 s and then descends, so at 1.9 s it is
// near y = 1. Heading down is -90 degrees, and the added 180 brings it back to 90.
TEST(PlatformControllerNEWTest, APingPongPlatformKeepsFacingForwardOnTheWayBack) {
    Engine engine;
    auto* p = MakePlatform({0, 0}, {{0, 0, 0}, {0, 2, 0}}, 2, 0.2f);
    p->lookAtNextPoint = true;
    RunTo(engine, 1);
    EXPECT_NEAR(p->transform()->eulerAngles().z, 90, 0.1f) << "faces up the path";
    RunTo(engine, 1.9f);  // on its way back down
    EXPECT_LT(Pos(p).y, 1.9f);
    EXPECT_NEAR(p->transform()->eulerAngles().z, 90, 0.1f) << "reversed path plus 180";
}

// There is no wait before the first leg here, unlike in PlatformControllerNEW, so 0.75 s at 2
// units/s already gives 1.5 units.
TEST(PlatformControllerTest, ThePlainPlatformTravelsAndCarries) {
    Engine engine;
    auto* p = MakePlatform<PlatformController>({0, 0}, {{0, 0, 0}, {2, 0, 0}}, 2, 0.5f);
    Controller2D* rider = Body({0, 0.5f});
    RunTo(engine, 0.75f);
    EXPECT_TRUE(Near(Pos(p), {1.5f, 0, 0}, kPlatformTolerance)) << "starts at once";
    RunTo(engine, 2.25f);  // arrived at 1 s, waited, three quarters of the way back
    EXPECT_TRUE(Near(Pos(p), {0.5f, 0, 0}, kPlatformTolerance));
    EXPECT_NEAR(Pos(rider).x, Pos(p).x, 1e-3f);
}

}  // namespace
}  // namespace df::test

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platforms/SimplePathedMoving.h"

namespace df::test {
namespace {

constexpr float kPathTolerance = 0.05f;

// Steps the engine until the game clock reads `seconds`.
void RunPathTo(Engine& engine, float seconds) {
    while (Time::time() < seconds - Engine::kFrameTime / 2) {
        engine.Step();
    }
}

Vector3 Pos(GameObject* o) {
    return o->transform().position();
}

struct PathTravelCase {
    std::string name;
    bool cyclic;
    bool loop;
    Vector3 at4_75;  // where the mover is 4.75 s in
};

class SimplePathedMovingTravel : public ::testing::TestWithParam<PathTravelCase> {};

// Path (10,5) → (12,5) → (12,7) at 2 units/s with 0.5 s waits: the first two legs take 1 s each,
// so the mover rests at (12,7) from 2.5 s to 3 s in every mode; then the modes part.
TEST_P(SimplePathedMovingTravel, FollowsThePathInItsMode) {
    const PathTravelCase& c = GetParam();
    Engine engine;
    GameObject* o = GameObject::Create("Spear");
    o->transform().SetPosition({10, 5, 0});
    auto* mover = o->AddComponent<SimplePathedMoving>();
    mover->localWaypoints = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    mover->speed = 2;
    mover->cyclic = c.cyclic;
    mover->loop = c.loop;

    RunPathTo(engine, 0.5f);
    EXPECT_TRUE(Near(Pos(o), {11, 5, 0}, kPathTolerance));
    RunPathTo(engine, 1.25f);
    EXPECT_TRUE(Near(Pos(o), {12, 5, 0}, kPathTolerance)) << "waits at the first waypoint";
    RunPathTo(engine, 2.75f);
    EXPECT_TRUE(Near(Pos(o), {12, 7, 0}, kPathTolerance));
    RunPathTo(engine, 4.75f);
    EXPECT_TRUE(Near(Pos(o), c.at4_75, kPathTolerance));
    RunPathTo(engine, 8);
    if (!c.loop && !c.cyclic) {
        EXPECT_TRUE(Near(Pos(o), {12, 7, 0}, 1e-4f)) << "rests at the last waypoint";
        EXPECT_EQ(o->GetComponent<SimplePathedMoving>(), nullptr);
    } else {
        EXPECT_NE(o->GetComponent<SimplePathedMoving>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SimplePathedMovingTravel,
    ::testing::Values(
        // Back down at (12,5) by 4 s, then a quarter of the way home by 4.75 s.
        PathTravelCase{"PingPong", false, true, {11.5f, 5, 0}},
        // The closing leg of 2.83 units ends at 4.41 s; it waits home until 4.91 s.
        PathTravelCase{"Circuit", true, false, {10, 5, 0}},
        PathTravelCase{"OneWay", false, false, {12, 7, 0}}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(SimplePathedMovingTest, WaitsForPlayThenTheDelayAndTakesItsPathFromWhereItThenIs) {
    Engine engine;
    GameObject* o = GameObject::Create("Spear");
    o->transform().SetPosition({0, 0, 0});
    auto* mover = o->AddComponent<SimplePathedMoving>();
    mover->manualControl = true;
    // Configured right after being added, as the spear trap does.
    mover->Init(1.0f, 4, {{0, 0, 0}, {0, 2, 0}}, false);

    RunPathTo(engine, 2);
    EXPECT_FALSE(mover->isPlaying);
    EXPECT_TRUE(Near(Pos(o), {0, 0, 0}, 1e-6f));

    mover->Play();
    o->transform().SetPosition({3, 1, 0});  // moved by something else before it starts
    RunPathTo(engine, 2.9f);
    EXPECT_FALSE(mover->isPlaying) << "the start delay runs after Play()";
    RunPathTo(engine, 3.4f);
    EXPECT_TRUE(mover->isPlaying);
    RunPathTo(engine, 4);
    EXPECT_TRUE(Near(Pos(o), {3, 3, 0}, 1e-4f));
}

TEST(SimplePathedMovingTest, UnusedOrPathlessMoversNeverMove) {
    Engine engine;
    GameObject* unused = GameObject::Create("Unused");
    auto* a = unused->AddComponent<SimplePathedMoving>();
    a->use = false;
    a->localWaypoints = {{0, 0, 0}, {1, 0, 0}};
    GameObject* single = GameObject::Create("Single");
    single->AddComponent<SimplePathedMoving>()->localWaypoints = {{1, 0, 0}};

    RunPathTo(engine, 2);
    EXPECT_EQ(unused->GetComponent<SimplePathedMoving>(), nullptr) << "removes itself";
    EXPECT_TRUE(Near(Pos(unused), {0, 0, 0}, 1e-6f));
    EXPECT_FALSE(single->GetComponent<SimplePathedMoving>()->isPlaying);
    EXPECT_TRUE(Near(Pos(single), {0, 0, 0}, 1e-6f));
}

}  // namespace
}  // namespace df::test

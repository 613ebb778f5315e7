#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "ShippedBuilder.h"
#include "ShippedTemplate.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "platforms/RotateObjController.h"
#include "platforms/ShowHidePlatformer.h"
#include "platforms/SmartRotationObject.h"
#include "platforms/WheelRotation.h"
#include "player/HeroFixture.h"

namespace df::test {
namespace turning_test {

float AngleZ(const GameObject* o) {
    float z = o->transform().eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

GameObject* Child(GameObject* root, const std::string& path) {
    Transform* t = root->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

void RunTo(Engine& engine, float seconds) {
    while (Time::time() < seconds - Engine::kFrameTime / 2) {
        engine.Step();
    }
}

TEST(TurningPlatformsTest, TheShippedTargetTurnsItsBeamOneStepPerHitAndLosesHitsDuringATurn) {
    Engine engine;
    GameObject* piece = PlaceShippedTemplate("templates/platforms/TurningBeam", {0, 0});
    ASSERT_NE(piece, nullptr);
    GameObject* beam = Child(piece, "Beam");
    auto* target = Child(piece, "Target")->GetComponent<RotateObjController>();
    ASSERT_NE(target, nullptr);
    engine.Step();

    target->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    target->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    engine.Run(3);
    EXPECT_TRUE(target->isRotating);
    target->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    engine.Run(12);
    EXPECT_FALSE(target->isRotating);
    EXPECT_NEAR(AngleZ(beam), 45, 1e-3f);

    target->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    engine.Run(12);
    EXPECT_NEAR(AngleZ(beam), 90, 1e-3f);
}

// Angle 30 from the left at 60 degrees a second: hanging straight at the start, at the left
// end half a second later, at the right end a second after that.
TEST(TurningPlatformsTest, ASwingStartsHangingAndReachesEachEndInTurn) {
    Engine engine;
    GameObject* o = GameObject::Create("Swing");
    auto* swing = o->AddComponent<SmartRotationObject>();
    swing->angle = 30;
    swing->speed = 60;
    engine.Step();
    EXPECT_NEAR(AngleZ(o), 0, 1.5f);
    RunTo(engine, 0.5f + Engine::kFrameTime);
    EXPECT_NEAR(AngleZ(o), -30, 1e-3f);
    RunTo(engine, 1.0f + Engine::kFrameTime);
    EXPECT_NEAR(AngleZ(o), 0, 1.5f);
    RunTo(engine, 1.5f + Engine::kFrameTime);
    EXPECT_NEAR(AngleZ(o), 30, 1e-3f);
}

TEST(TurningPlatformsTest, TheShippedSwingingBallDrawsItsChainFromAnchorToBallAsItSwings) {
    Engine engine;
    GameObject* piece = PlaceShippedTemplate("templates/traps/SwingingBall", {0, 0});
    ASSERT_NE(piece, nullptr);
    GameObject* pivot = Child(piece, "Pivot");
    engine.Run(20);
    auto* line = pivot->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positionCount(), 2);
    const Vector3 ball = Child(piece, "Pivot/Ball")->transform().position();
    // The chain is drawn before the swing's step of the frame, so it trails by one step.
    EXPECT_TRUE(Near(line->GetPosition(1), ball + Vector3{0, 0, -1}, 0.1f));
    EXPECT_LT(ball.x, -0.1f) << "the first swing goes left";
    // A dart striking the ball finds the swing, wherever the swing has carried the ball.
    const Vector3 centre = ball + pivot->transform().TransformDirection({0, -0.55f, 0});
    Collider2D* struck =
        Physics2D::OverlapPoint({centre.x, centre.y}, LayerMask::GetMask("Enemies"));
    ASSERT_NE(struck, nullptr);
    EXPECT_NE(struck->gameObject()->GetComponent<SmartRotationObject>(), nullptr);
}

TEST(TurningPlatformsTest, TheShippedCartsWheelsTurnClockwiseGoingRightAndBackGoingLeft) {
    Engine engine;
    GameObject* cart = PlaceShippedTemplate("templates/platforms/CartPlatform", {0, 5});
    ASSERT_NE(cart, nullptr);
    GameObject* wheel = Child(cart, "Wheel1");
    ASSERT_NE(wheel->GetComponent<WheelRotation>(), nullptr);
    // One frame's turn, in (-180, 180].
    const auto turn = [&] {
        const float before = AngleZ(wheel);
        engine.Step();
        float d = AngleZ(wheel) - before;
        return d > 180 ? d - 360 : (d <= -180 ? d + 360 : d);
    };
    // The path waits a second at each end: out until 2.5 s, back from 3.5 s.
    RunTo(engine, 2.0f);
    ASSERT_GT(cart->transform().position().x, 0.5f);
    EXPECT_NEAR(turn(), -300 * Engine::kFrameTime, 1e-2f);
    RunTo(engine, 4.2f);
    ASSERT_LT(cart->transform().position().x, 2.5f);
    EXPECT_NEAR(turn(), 300 * Engine::kFrameTime, 1e-2f);
    RunTo(engine, 5.5f);
    EXPECT_EQ(turn(), 0) << "resting at the start of its path";
}

TEST(TurningPlatformsTest, TheShippedCogSpinsItsStepEveryFrameNotEverySecond) {
    Engine engine;
    GameObject* piece = PlaceShippedTemplate("templates/platforms/SpinningCog", {0, 0});
    ASSERT_NE(piece, nullptr);
    engine.Run(10);
    EXPECT_NEAR(AngleZ(Child(piece, "Cog")), 15, 1e-3f);
}

std::vector<bool> Shown(const ShowHidePlatformer* row) {
    std::vector<bool> shown;
    for (const Ref<GameObject>& p : row->platformers) {
        shown.push_back(p->activeSelf());
    }
    return shown;
}

// Three platforms a second apart: the pair shown moves on one a second, (2,0) first.
TEST(TurningPlatformsTest, TheShippedAlternatingRowShowsNeighbouringPairsInTurn) {
    Engine engine;
    GameObject* piece = PlaceShippedTemplate("templates/platforms/AlternatingPlatforms", {0, 0});
    ASSERT_NE(piece, nullptr);
    auto* row = piece->GetComponent<ShowHidePlatformer>();
    ASSERT_EQ(row->platformers.size(), 3u);
    engine.Step();
    const std::vector<std::vector<bool>> expected = {
        {true, false, true}, {true, true, false}, {false, true, true}, {true, false, true}};
    for (size_t second = 0; second < expected.size(); ++second) {
        RunTo(engine, 0.5f + static_cast<float>(second));
        EXPECT_EQ(Shown(row), expected[second]) << "after " << second << " s";
    }
}

// The hero standing on the shipped swinging board rides its swing instead of being left
// behind as the board slides away under it.
TEST_F(HeroTest, TheHeroRidesTheShippedSwingingBoard) {
    TileGround("Floor", -20, 20);
    GameObject* piece = PlaceShippedTemplate("templates/platforms/SwingingBoard", {0, 0});
    ASSERT_NE(piece, nullptr);
    GameObject* board = Child(piece, "Pivot/Board");
    Player* hero = MakeHero({0, 2.8f});
    ASSERT_GT(StepUntil([&] { return hero->isGrounded(); }, 30), 0);
    const float startX = board->transform().position().x;
    const float offsetX = Feet(hero).x - startX;
    engine.Run(60);
    const float travelled = board->transform().position().x - startX;
    ASSERT_GT(std::abs(travelled), 0.5f);
    EXPECT_NEAR(Feet(hero).x - board->transform().position().x, offsetX, 0.2f);
    EXPECT_GT(Feet(hero).y, 2.0f) << "still up on the board";
}

// A beam turned by its target lifts the hero standing near its rising end, rather than turning
// through its feet.
TEST_F(HeroTest, TheHeroNearTheRisingEndOfTheShippedTurningBeamIsLifted) {
    TileGround("Floor", -20, 20);
    GameObject* piece = PlaceShippedTemplate("templates/platforms/TurningBeam", {0, 0});
    ASSERT_NE(piece, nullptr);
    GameObject* beam = Child(piece, "Beam");
    const float top = beam->transform().position().y + 0.175f;
    Player* hero = MakeHero({1.0f, top + 0.1f});
    ASSERT_GT(StepUntil([&] { return hero->isGrounded(); }, 30), 0);
    Child(piece, "Target")
        ->GetComponent<RotateObjController>()
        ->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    engine.Run(8);
    // After the 45-degree turn, the point one unit out stands 0.7 above the beam's centre.
    const Vector3 centre = beam->transform().position();
    const Vector3 feet = hero->transform()->position();
    const Vector3 local = beam->transform().InverseTransformPoint(feet);
    EXPECT_GT(feet.y, centre.y + 0.5f);
    EXPECT_GT(local.y, 0.15f) << "on the top face, not inside the beam";
    EXPECT_LT(local.y, 0.4f);
}

}  // namespace turning_test
}  // namespace df::test

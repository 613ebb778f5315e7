/*
 * Places small boxes on the "Player" layer around a sensor at the origin and checks which one a
 * look returns, or that it returns null. The fixture sets only the sensor's target layer, so the
 * fan tests rest on the component's default reach and line count. The shape cases switch the same
 * sensor to a circle or a box and look both ways.
 */
#include <gtest/gtest.h>

#include "enemies/CheckTargetHelper.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"

namespace df::test {
namespace {

// A sensor at the origin looking for the "Player" layer, and small targets placed around it.
class CheckTargetHelperTest : public ::testing::Test {
  protected:
    CheckTargetHelperTest() {
        GameObject* o = GameObject::Create("Sensor");
        sensor = o->AddComponent<CheckTargetHelper>();
        sensor->targetLayer = LayerMask::GetMask("Player");
        engine.Step();
    }
    static GameObject* Target(const std::string& name, Vector2 at, Vector2 size = {0.2f, 0.2f}) {
        return Solid(name, at, size, "Player");
    }

    // Built before the constructor body runs, which needs it to create and step the sensor.
    Engine engine;
    CheckTargetHelper* sensor = nullptr;
};

TEST_F(CheckTargetHelperTest, FanOfFiveStepsHasSixLinesAndTheLowestHitWins) {
    // Width 5 ending at x = 5: the lines end at y = 2.5, 1.5, ... -2.5. Both targets sit on
    // the far half of their lines only.
    GameObject* upper = Target("Upper", {4.5f, 2.25f});
    GameObject* lowest = Target("Lowest", {4.5f, -2.25f});
    EXPECT_EQ(sensor->CheckTarget(1), lowest);
    // Removing the targets from the bottom up shows that the upper hit counts only when no lower
    // line hits.
    lowest->SetActive(false);
    EXPECT_EQ(sensor->CheckTarget(1), upper);
    upper->SetActive(false);
    EXPECT_EQ(sensor->CheckTarget(1), nullptr);
    // A target between two lines is missed.
    Target("Between", {4.5f, 1.8f}, {0.1f, 0.1f});
    // At x = 4.5 the two top lines pass at y = 2.25 and 1.35, while this box spans only 1.75 to
    // 1.85.
    EXPECT_EQ(sensor->CheckTarget(1), nullptr);
}

TEST_F(CheckTargetHelperTest, FanLooksOnlyTheWayAskedAndWithinReach) {
    // One unit tall because no line runs level: at x = -3 the middle two pass at y = 0.3 and -0.3,
    // and a 0.2 box would slip between them.
    GameObject* left = Target("Left", {-3, 0}, {0.2f, 1});
    EXPECT_EQ(sensor->CheckTarget(1), nullptr);
    EXPECT_EQ(sensor->CheckTarget(-1), left);
    EXPECT_EQ(sensor->dir, -1);
    EXPECT_EQ(sensor->limitUp, Vector3(-5, 2.5f, 0));
    // The near edge is now 5.9 away, past the fan's 5 but within a manual look of 7.
    left->transform().SetPosition({-6, 0, 0});
    EXPECT_EQ(sensor->CheckTarget(-1), nullptr);
    EXPECT_TRUE(sensor->CheckTargetManual(-1, 7));
    EXPECT_FALSE(sensor->CheckTargetManual(-1, 5));
    EXPECT_FALSE(sensor->CheckTargetManual(1, 7));
}

TEST_F(CheckTargetHelperTest, NegativeLineCountFindsNothingAndZeroCastsOneLine) {
    Target("Ahead", {3, 0});
    sensor->numberLineCheck = -1;
    EXPECT_EQ(sensor->CheckTarget(1), nullptr);
    EXPECT_FALSE(sensor->CheckTargetManual(1, 5));
    // One line, to the top end only.
    sensor->numberLineCheck = 0;
    EXPECT_EQ(sensor->CheckTarget(1), nullptr);
    // The one line ends at (5, 2.5), so it passes over the first box at y = 1.5 and runs through
    // (4, 2).
    GameObject* high = Target("High", {4, 2});
    EXPECT_EQ(sensor->CheckTarget(1), high);
}

struct ShapeCase {
    const char* name;
    CheckTargetType type;
    int direction;
    Vector2 targetAt;
    bool found;
};

class CheckTargetShapeTest : public CheckTargetHelperTest,
                             public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CheckTargetShapeTest, OffsetsMirrorWithTheDirection) {
    const ShapeCase& c = GetParam();
    sensor->checkTargetType = c.type;
    sensor->radius = 1;
    // Facing right, the centre must be x = 2. The case with a target at (-2, 0) would find it if
    // the raw sign were used.
    sensor->circleOffset = {-2, 0};  // its sign comes from the direction
    sensor->size = {2, 2};
    // Only x mirrors: the target at (2.5, 1.5) has its partner at (-2.5, 1.5), at the same height.
    sensor->boxOffset = {2, 1};
    GameObject* t = Target("Target", c.targetAt);
    EXPECT_EQ(sensor->CheckTarget(c.direction), c.found ? t : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckTargetShapeTest,
    ::testing::Values(
        ShapeCase{"CircleRight", CheckTargetType::Circle, 1, {2.5f, 0}, true},
        ShapeCase{"CircleRightMissesLeft", CheckTargetType::Circle, 1, {-2, 0}, false},
        ShapeCase{"CircleLeft", CheckTargetType::Circle, -1, {-2.5f, 0}, true},
        ShapeCase{"BoxRight", CheckTargetType::Box, 1, {2.5f, 1.5f}, true},
        ShapeCase{"BoxLeft", CheckTargetType::Box, -1, {-2.5f, 1.5f}, true},
        ShapeCase{"BoxLeftMissesRight", CheckTargetType::Box, -1, {2.5f, 1.5f}, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CheckTargetHelperTest, UsesItsOwnTransformWhenNoCheckPointIsSet) {
    // Moved after the fixture's step; a fan still cast from the origin would end at x = 5, well
    // short of the target at 12.
    sensor->transform()->SetPosition({10, 0, 0});
    GameObject* t = Target("Ahead", {12, 0}, {0.2f, 1});
    EXPECT_EQ(sensor->CheckTarget(1), t);
    EXPECT_EQ(sensor->checkPoint.get(), sensor->gameObject());
}

}  // namespace
}  // namespace df::test

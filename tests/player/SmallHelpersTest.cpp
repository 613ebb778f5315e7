/*
 * Checks three small helpers: the conversion between angles and directions, background layers that
 * follow the camera, and rays that report what a body touches. The conversion is plain arithmetic
 * and runs without an engine. The other two do their work during an engine step, so those tests
 * place their objects, step, and then read a position or the State flags.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "player/FollowPlayerOffset.h"
#include "player/RayCastCheckCollision.h"
#include "player/UltiHelper.h"

namespace df::test {
namespace {

constexpr float kEps = 1e-5f;

struct AngleCase {
    float degree;
    Vector2 vector;
};

class AngleConversionTest : public ::testing::TestWithParam<AngleCase> {};

// Angles are in degrees, counted anticlockwise from the right: 90 is up and -90 is down.
TEST_P(AngleConversionTest, AngleToVectorIsUnitAtThatAngle) {
    const AngleCase c = GetParam();
    const Vector2 v = UltiHelper::AngleToVector2(c.degree);
    EXPECT_NEAR(v.x, c.vector.x, kEps);
    EXPECT_NEAR(v.y, c.vector.y, kEps);
}

TEST_P(AngleConversionTest, VectorToAngleIsTheInverse) {
    const AngleCase c = GetParam();
    // 180 and -180 are the same direction; atan2 answers 180 for (-1, 0).
    const float expected = c.degree == -180.0f ? 180.0f : c.degree;
    // The tolerance is wider than kEps because the result is in degrees, where a tiny error in
    // radians grows about 57 times.
    EXPECT_NEAR(UltiHelper::Vector2ToAngle(c.vector), expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, AngleConversionTest,
                         ::testing::Values(AngleCase{0, {1, 0}}, AngleCase{90, {0, 1}},
                                           AngleCase{180, {-1, 0}}, AngleCase{-90, {0, -1}},
                                           AngleCase{45, {0.70710678f, 0.70710678f}},
                                           AngleCase{-135, {-0.70710678f, -0.70710678f}}));

// Only the ratio of x and y matters, so callers need not normalise first.
TEST(UltiHelperTest, VectorLengthDoesNotChangeTheAngle) {
    EXPECT_NEAR(UltiHelper::Vector2ToAngle({0, -7.5f}), -90.0f, 1e-4f);
    EXPECT_NEAR(UltiHelper::Vector2ToAngle({3, 3}), 45.0f, 1e-4f);
}

}  // namespace
}  // namespace df::test

namespace df::test {
namespace {

struct ParallaxCase {
    float speed;
    // The share is speed / 100: a speed of 50 gives 0.5, and 0 keeps the layer still.
    float share;  // of the camera's travel
};

class ParallaxTest : public ::testing::TestWithParam<ParallaxCase> {};

TEST_P(ParallaxTest, LayerMovesItsShareOfTheCameraTravelAndKeepsItsDepth) {
    df::Engine engine;
    GameObject* camObj = GameObject::Create("Main Camera");
    // The layer is given no camera, so it has to find this one as the main camera.
    camObj->SetTag(Camera::kMainCameraTag);
    camObj->AddComponent<Camera>();
    camObj->transform().SetPosition({0, 0, -10});
    GameObject* layer = GameObject::Create("Back");
    layer->transform().SetPosition({2, 1, 5});
    layer->AddComponent<FollowPlayerOffset>()->speed = GetParam().speed;
    // This first step fixes the camera position from which travel is measured; it must come before
    // the camera moves.
    engine.Step();

    camObj->transform().SetPosition({10, -4, -10});
    engine.Step();
    const Vector3 p = layer->transform().position();
    // At speed 50 the camera's move of (10, -4) shifts the layer by (5, -2), from (2, 1) to (7,
    // -1).
    EXPECT_NEAR(p.x, 2 + 10 * GetParam().share, kEps);
    EXPECT_NEAR(p.y, 1 - 4 * GetParam().share, kEps);
    EXPECT_FLOAT_EQ(p.z, 5);
}

INSTANTIATE_TEST_SUITE_P(Table, ParallaxTest,
                         ::testing::Values(ParallaxCase{1, 0.01f}, ParallaxCase{50, 0.5f},
                                           ParallaxCase{0, 0}));

}  // namespace
}  // namespace df::test

namespace df::test {
namespace {

// Returns the object so that a caller can still change its layer before the first step.
GameObject* Box(const char* name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
}

// A wall just within the left ray, a ledge under the right foot only, nothing on the right.
TEST(RayCastCheckCollisionTest, EachRayReportsOnlyWhatItTouches) {
    df::Engine engine;
    // The probe stays at the origin. The wall spans x from -0.9 to -0.7, and the ledge x from 0.2
    // to 0.4 with its top at y = -0.9, so the lower left ray passes it by.
    Box("Wall", {-0.8f, 0.2f}, {0.2f, 2});
    Box("Ledge", {0.3f, -1}, {0.2f, 0.2f});
    GameObject* probe = GameObject::Create("Probe");
    auto* check = probe->AddComponent<RayCastCheckCollision>();
    check->CollisionMask = LayerMask{~0u};
    engine.Step();

    EXPECT_TRUE(check->State.isCollidingLeft);
    EXPECT_FALSE(check->State.isCollidingRight);
    EXPECT_FALSE(check->State.isCollidingBottomLeft);
    EXPECT_TRUE(check->State.isCollidingBottomRight);
}

TEST(RayCastCheckCollisionTest, LayersOutsideTheMaskAreIgnored) {
    df::Engine engine;
    Box("Wall", {-0.8f, 0.2f}, {0.2f, 2})->SetLayer(3);
    GameObject* probe = GameObject::Create("Probe");
    auto* check = probe->AddComponent<RayCastCheckCollision>();
    // All bits but bit 3 are set. The wall is the same as in the test above, where the left ray
    // hits it, so a miss here is due to the mask.
    check->CollisionMask = LayerMask{~(1u << 3)};
    engine.Step();
    EXPECT_FALSE(check->State.isCollidingLeft);
}

}  // namespace
}  // namespace df::test

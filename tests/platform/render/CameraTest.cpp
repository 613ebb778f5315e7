/*
 * Checks how a camera converts between world, screen and viewport points, how its half width
 * follows its size, and which camera counts as the main one. The expected numbers assume a canvas
 * of 1280 by 720 with y pointing down. Each test gets its own fixture and so a fresh engine, which
 * is why no camera exists until MakeCamera adds one.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace df {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    Camera* MakeCamera(const std::string& name, Vector3 at, float size, const char* tag = nullptr) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        if (tag) {
            o->SetTag(tag);
        }
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
    Engine engine_;
};

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    struct Case {
        Vector3 camera;
        float size;
        Vector3 world;
        Vector2 screen;
    };
    // The size is half the visible height, so the scale is 720 / (2 * size). At size 2.5 that is
    // 144 canvas units per world unit, and a point one right and one up of the camera lands at
    // (640 + 144, 360 - 144) = (784, 216).
    const Case cases[] = {
        {{0, 0, -10}, 5, {0, 0, 0}, {640, 360}},
        {{0, 0, -10}, 5, {1, 1, 0}, {712, 288}},  // 72 canvas units per world unit, y down
        {{0, 0, -10}, 5, {-8.888889f, -5, 0}, {0, 720}},
        {{3, -2, -10}, 2.5f, {3, -2, 0}, {640, 360}},
        {{3, -2, -10}, 2.5f, {4, -1, 0}, {784, 216}},
        {{100, 50, -10}, 10, {100, 60, 0}, {640, 0}},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera("Camera", c.camera, c.size, "MainCamera");
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_FLOAT_EQ(s.z, 10);  // in front of the camera by 10
        // The depth in s.z has to go back in with x and y, since it is what restores the world z.
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        EXPECT_NEAR(back.z, c.world.z, 1e-4f);
        const Vector3 vp = cam->WorldToViewportPoint(c.world);
        const Vector3 fromVp = cam->ViewportToWorldPoint(vp);
        EXPECT_NEAR(fromVp.x, c.world.x, 1e-4f);
        EXPECT_NEAR(fromVp.y, c.world.y, 1e-4f);
        // Removes the tagged camera at once, so the next case starts without it; cam must not be
        // used after this.
        engine_.DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, HalfWidthIsSizeTimesTheAspect) {
    Camera* cam = MakeCamera("Camera", {0, 0, -10}, 5);
    EXPECT_FLOAT_EQ(cam->halfWidth(), 5 * 1280.0f / 720.0f);
    cam->orthographicSize = 3;
    EXPECT_FLOAT_EQ(cam->halfWidth(), 3 * 1280.0f / 720.0f);
    // A camera of size 0 still converts without dividing by zero.
    cam->orthographicSize = 0;
    const Vector3 s = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraTest, MainIsTheFirstTaggedActiveCameraElseTheFirstActive) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera("Plain", {}, 5);
    EXPECT_EQ(Camera::main(), plain);
    Camera* tagged = MakeCamera("Tagged", {}, 5, "MainCamera");
    Camera* tagged2 = MakeCamera("Tagged2", {}, 5, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // The ways of dropping out differ: here the whole object is inactive, below only the camera
    // component is disabled.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), tagged2);
    tagged2->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), tagged);
    // One awaiting destruction no longer counts.
    engine_.Destroy(tagged->gameObject());
    // The object is still pending here, as Destroy is deferred; the answer must stay the same
    // after the step.
    EXPECT_EQ(Camera::main(), plain);
    engine_.Step();
    EXPECT_EQ(Camera::main(), plain);
}

}  // namespace
}  // namespace df

/*
 * Tests the camera's zoom zones, look points, shakes, tracking and menu zoom by stepping an engine
 * at sixty frames a second and comparing positions and sizes with worked-out values. The zone and
 * look point tests share a fixture with a hero and a following camera, and call the trigger
 * methods directly instead of moving bodies into contact. The shake tests use their own fixture,
 * where the render system is optional. Expected times are written as frame counts, so they depend
 * on the fixed frame time.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "camera/CameraAutoZoomInOutUI.h"
#include "camera/CameraController.h"
#include "camera/CameraFX.h"
#include "camera/CameraFX_Shake.h"
#include "camera/CameraFollow.h"
#include "camera/CameraLookPoint.h"
#include "camera/ZoomZone.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "player/HeroFixture.h"

namespace df::test {
namespace {

constexpr float kStartSize = 5;
constexpr float kTolerance = 0.01f;

// The hero plus a level camera of size 5 following it.
class LevelCameraTest : public HeroTest {
  protected:
    LevelCameraTest() {
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag(Camera::kMainCameraTag);
        cam = o->AddComponent<Camera>();
        cam->orthographicSize = kStartSize;
        follow = o->AddComponent<CameraFollow>();
        hero = MakeHero({0, 0});
        heroBox = hero->GetComponent<BoxCollider2D>();
    }

    // Something else touching a trigger: a box on an object without a hero.
    BoxCollider2D* Stranger() { return GameObject::Create("Crate")->AddComponent<BoxCollider2D>(); }

    Camera* cam = nullptr;
    CameraFollow* follow = nullptr;
    Player* hero = nullptr;
    BoxCollider2D* heroBox = nullptr;
};

using ZoomZoneTest = LevelCameraTest;

// A touch by the crate must change nothing, both on entering and on leaving; only the hero's box
// may start or end the zoom.
TEST_F(ZoomZoneTest, HeroInsideZoomsToTheZoneSizeAndLeavingReturns) {
    auto* zone = GameObject::Create("Zone")->AddComponent<ZoomZone>();
    engine.Step();

    zone->OnTriggerStay2D(Stranger());
    engine.Step();
    EXPECT_FALSE(zone->isZooming);
    EXPECT_FLOAT_EQ(cam->orthographicSize, kStartSize);

    // One stay call is enough: the zoom keeps running through the later frames without another.
    // The first frame should give 5 - 2.5 / 60, about 4.958, which is far enough from 5 for the
    // 0.01 tolerance to tell them apart.
    zone->OnTriggerStay2D(heroBox);
    engine.Step();
    // One frame at zoomSpeed 1 covers a sixtieth of the way.
    EXPECT_NEAR(cam->orthographicSize, kStartSize + (2.5f - kStartSize) / 60, kTolerance);
    engine.Run(600);
    EXPECT_NEAR(cam->orthographicSize, 2.5f, kTolerance);

    zone->OnTriggerExit2D(Stranger());
    engine.Run(60);
    EXPECT_NEAR(cam->orthographicSize, 2.5f, kTolerance);

    zone->OnTriggerExit2D(heroBox);
    // Both flags must drop within the exit call itself, before another frame runs.
    EXPECT_FALSE(zone->isZooming);
    EXPECT_FALSE(follow->isZooming);
    engine.Run(60);
    EXPECT_NEAR(cam->orthographicSize, kStartSize, kTolerance);
}

class LookPointTest : public LevelCameraTest {
  protected:
    static GameObject* Marker(const std::string& name, Vector3 at) {
        GameObject* m = GameObject::Create(name);
        m->transform().SetPosition(at);
        return m;
    }

    // The markers sit at distinct places so that each expected number points to one of them. The
    // gate starts inactive, so finding it active later shows that the sequence opened it. The
    // closing step runs a frame with the fields already set, before a trigger is delivered.
    CameraLookPoint* MakePoint() {
        auto* point = GameObject::Create("LookPoint")->AddComponent<CameraLookPoint>();
        point->targetCameraLook = Marker("Look", {20, 8, 0});
        point->limitMinPos = Marker("Min", {-2, 0, 0});
        point->limitMaxPos = Marker("Max", {40, 0, 0});
        point->movePlayerToPointPos = Marker("Walk", {3, 0, 0});
        gate = Marker("Gate", {0, 0, 0});
        gate->SetActive(false);
        point->theGate = gate;
        engine.Step();
        return point;
    }

    GameObject* gate = nullptr;
};

TEST_F(LookPointTest, RunsTheWholeSequenceOnceForTheHeroOnly) {
    CameraLookPoint* point = MakePoint();
    point->OnTriggerEnter2D(Stranger());
    EXPECT_FALSE(point->isWorked);

    // No frame runs between the trigger and these checks: the freeze, the stop in following and
    // the new limits must all take effect within the call.
    point->OnTriggerEnter2D(heroBox);
    EXPECT_TRUE(point->isWorked);
    EXPECT_TRUE(hero->isFrozen());
    EXPECT_FALSE(follow->isFollowing);
    EXPECT_FLOAT_EQ(follow->_min.x, -2);
    EXPECT_FLOAT_EQ(follow->_max.x, 40);

    // Starts far left of the scene so that the first sample replaces it. The y is kept from the
    // same frame as the furthest x, which shows where the camera was at the peak of its pan.
    float furthestX = -1000;
    float yThere = 0;
    const int frames = StepUntil(
        [&] {
            const Vector3 p = follow->transform()->position();
            if (p.x > furthestX) {
                furthestX = p.x;
                yThere = p.y;
            }
            return follow->isFollowing;
        },
        600);
    // The parts add up to 190 frames: 60 to pan there, 30 to pan back at twice the rate, 40 to
    // walk at 1.5 per second, and 60 for the gate.
    ASSERT_GT(frames, 0);
    // There at 1/s, back at 2/s, the walk at 1.5/s, then the gate's second: about 3.2 s.
    EXPECT_NEAR(frames, 60 + 30 + 40 + 60, 5);
    EXPECT_NEAR(furthestX, 20, kTolerance);
    EXPECT_NEAR(yThere, 8, kTolerance);
    EXPECT_NEAR(hero->transform()->position().x, 3, 0.05f);
    EXPECT_TRUE(gate->activeSelf());
    EXPECT_FALSE(hero->isFrozen());

    // Closing the gate by hand makes a second opening visible. A new sequence would also freeze
    // the hero and stop following at once, as the first trigger did, so those two are checked
    // before any frame runs.
    gate->SetActive(false);
    point->OnTriggerEnter2D(heroBox);
    EXPECT_FALSE(hero->isFrozen());
    EXPECT_TRUE(follow->isFollowing);
    engine.Run(120);
    EXPECT_FALSE(gate->activeSelf());
}

TEST_F(LookPointTest, PansBackToTheNewLeftEdge) {
    CameraLookPoint* point = MakePoint();
    point->movePlayerToPoint = false;
    point->activeGate = false;
    point->OnTriggerEnter2D(heroBox);
    // The camera's centre stands half a view to the right of the limit, so its left edge meets the
    // limit at -2. With a half width of 8, for example, the centre would stop at x = 6.
    const Vector3 back{-2 + cam->halfWidth(), point->mainCameraStartPoint.y, 0};
    // The frame the pan back arrives, before following takes over again.
    const int frames = StepUntil(
        [&] {
            const Vector3 p = follow->transform()->position();
            return std::abs(p.x - back.x) < kTolerance && std::abs(p.y - back.y) < kTolerance;
        },
        200);
    // With the walk and the gate switched off, only the two pans remain: 90 frames.
    EXPECT_NEAR(frames, 60 + 30, 3);
    EXPECT_FALSE(follow->isFollowing);
}

// A main camera, optionally with a render system that draws every frame.
class ShakeTest : public ::testing::Test {
  protected:
    // Steps once at the end so that the camera and CameraFX have been through a frame before a
    // shake is asked for.
    void Setup(bool withRender) {
        if (withRender) {
            RenderSystem::Options options;
            options.headless = true;
            options.renderEveryFrame = true;
            engine.AddSystem(std::make_unique<RenderSystem>(options));
        }
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag(Camera::kMainCameraTag);
        cam = o->AddComponent<Camera>();
        o->AddComponent<CameraFX>();
        engine.Step();
    }
    // Goes through the render system, so only tests that call Setup(true) may use it.
    int Running() const { return RenderSystem::Get()->shakeCount(); }

    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(ShakeTest, EarthQuakeShakeLastsOneSecondWithSizeTwoAndSpeedFifteen) {
    Setup(true);
    CameraFX_Shake* shake = CameraFX::EarthQuakeShake();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->gameObject(), cam->gameObject());
    // The effect is checked after two frames, not straight after the call that creates the shake.
    engine.Run(2);
    ASSERT_TRUE(shake->effect());
    EXPECT_EQ(Running(), 1);
    // Refers to the effect held by the shake, so it must not be used once the shake has ended.
    const CameraShakeEffect& e = *shake->effect();
    EXPECT_FLOAT_EQ(e.GetFloat("_Value"), 15);
    EXPECT_FLOAT_EQ(e.GetFloat("_Value2"), 2 * CameraFX_Shake::kAmplitudeScale);
    EXPECT_FLOAT_EQ(e.GetFloat("_Value3"), 2 * CameraFX_Shake::kAmplitudeScale);
    EXPECT_FLOAT_EQ(e.screenResolution[0], RenderSystem::kCanvasWidth);
    EXPECT_FLOAT_EQ(e.screenResolution[1], RenderSystem::kCanvasHeight);
    const float timeX = e.GetFloat("_TimeX");
    EXPECT_GT(timeX, 1);
    engine.Step();
    EXPECT_NEAR(e.GetFloat("_TimeX") - timeX, Engine::kFrameTime, 1e-4f);

    // The two checks, six frames apart, lie on either side of the one-second end. Both the running
    // effect and the component on the camera must be gone by the second.
    engine.Run(53);  // 0.95 s in
    EXPECT_EQ(Running(), 1);
    EXPECT_NE(cam->GetComponent<CameraFX_Shake>(), nullptr);
    engine.Run(6);  // 1.05 s in
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(cam->GetComponent<CameraFX_Shake>(), nullptr);
}

TEST_F(ShakeTest, OverlappingShakesStackAndEndSeparately) {
    Setup(true);
    // The arguments are the duration and the speed; the size is left at its default.
    CameraFX_Shake* longer = CameraFX::EarthQuakeShake(2, 20);
    ASSERT_NE(longer, nullptr);
    EXPECT_FLOAT_EQ(longer->Size, CameraFX::kDefaultSize);
    engine.Run(30);
    CameraFX::EarthQuakeShake(1);
    engine.Step();
    EXPECT_EQ(Running(), 2);
    EXPECT_EQ(cam->gameObject()->GetComponents<CameraFX_Shake>().size(), 2u);
    // By now the longer shake has run 30 + 1 + 70 = 101 frames of its 120, and the shorter one 71
    // of its 60, so exactly one is left.
    engine.Run(70);  // the one-second shake is over, the two-second one is not
    EXPECT_EQ(Running(), 1);
    // The running count drops within the call, while the component is checked only after the next
    // frame.
    longer->ForceDestroy();
    EXPECT_EQ(Running(), 0);
    engine.Step();
    EXPECT_EQ(cam->GetComponent<CameraFX_Shake>(), nullptr);
}

TEST_F(ShakeTest, WithoutTheShaderOrARendererItStillEnds) {
    Setup(false);
    CameraFX_Shake* shake = CameraFX::EarthQuakeShake(0.5f, 15, 3);
    ASSERT_NE(shake, nullptr);
    // Set before the first frame, so the shake never gets an effect. Its half second is 30 frames:
    // still there without an effect after 10, and gone after 40, which shows that its lifetime
    // does not depend on drawing.
    shake->SCShader = "Missing/Shader";
    engine.Run(10);
    EXPECT_FALSE(shake->effect());
    engine.Run(30);
    EXPECT_EQ(cam->GetComponent<CameraFX_Shake>(), nullptr);
}

TEST(CameraFXTest, NoCameraNoShake) {
    Engine engine;
    EXPECT_EQ(CameraFX::EarthQuakeShake(), nullptr);
}

TEST(CameraControllerTest, EasesTowardTheCharacterWithoutOvershooting) {
    struct Case {
        float trackingSpeed;
        float fraction;  // of the remaining distance covered in one frame
    };
    // The fraction is speed * 3 / 60, held to 1. Speed 2 gives 0.1, and speed 100 would give 5, so
    // the camera lands exactly on the target instead of passing it.
    for (const Case c : {Case{2, 2 * 3 / 60.0f}, Case{100, 1}}) {
        SCOPED_TRACE(c.trackingSpeed);
        Engine engine;
        GameObject::Create("Character")->transform().SetPosition({10, 2, 0});
        auto* tracker = GameObject::Create("Camera")->AddComponent<CameraController>();
        tracker->trackingSpeed = c.trackingSpeed;
        engine.Step();
        const Vector3 p = tracker->transform()->position();
        // The target is the character's position moved by (1, 0, -15), which is (11, 2, -15), and
        // the camera starts at the origin. At a fraction of 0.1 one frame brings it to (1.1, 0.2,
        // -1.5).
        EXPECT_NEAR(p.x, 11 * c.fraction, 1e-4f);
        EXPECT_NEAR(p.y, 2 * c.fraction, 1e-4f);
        EXPECT_NEAR(p.z, -15 * c.fraction, 1e-4f);
    }
}

TEST(CameraAutoZoomInOutUITest, BreathesBetweenMinAndMaxAtSpeed) {
    Engine engine;
    GameObject* o = GameObject::Create("Menu Camera");
    auto* cam = o->AddComponent<Camera>();
    auto* breathe = o->AddComponent<CameraAutoZoomInOutUI>();
    breathe->speed = 2;  // half a second each way
    // Both start outside the 4 to 5 range, so the first frame replaces them.
    float lowest = 100;
    float highest = 0;
    for (int i = 0; i < 150; ++i) {
        engine.Step();
        lowest = std::min(lowest, cam->orthographicSize);
        highest = std::max(highest, cam->orthographicSize);
        // Index 14 is the 15th frame, 0.25 s in, and index 44 is the 45th, 0.75 s in. The 150
        // frames cover two and a half full breaths, so both ends are reached more than once.
        if (i == 14) {
            EXPECT_NEAR(cam->orthographicSize, 4.5f, 0.05f);  // a quarter second: halfway up
        }
        if (i == 44) {
            EXPECT_NEAR(cam->orthographicSize, 4.5f, 0.05f);  // halfway down again
        }
    }
    // The bounds have no tolerance, as the size must not leave the range at all. The low end is
    // matched more loosely: one unit in 30 frames is about 0.033 a frame, so a sample can miss the
    // exact turning point.
    EXPECT_GE(lowest, 4.0f);
    EXPECT_LE(highest, 5.0f);
    EXPECT_NEAR(highest, 5.0f, kTolerance);
    EXPECT_NEAR(lowest, 4.0f, 0.05f);
}

}  // namespace
}  // namespace df::test

/*
 * Runs small level effects from their shipped templates, or from objects built by hand, and checks
 * what they have done at chosen moments. A test creates an engine, places its piece, sets any
 * fields before the first step, and then advances frame by frame to times on either side of an
 * expected change. Results are read from the pieces' own state, such as transforms, active flags,
 * sprites and texture offsets, so nothing is drawn. Expected times and sizes are those of the
 * shipped templates, so retuning a template means changing the numbers here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShippedTemplate.h"
#include "level/AnimDisableAuto.h"
#include "level/AutoSetBoolAnim.h"
#include "level/BackGroundController.h"
#include "level/CameraFadeInEffect.h"
#include "level/DrawLineHelper.h"
#include "level/EffectChooseHelper.h"
#include "level/FollowObject.h"
#include "level/SimpleAnimation.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ScrollingQuad.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {
namespace effects_test {

// Gives null when the path leads nowhere. The path is relative to the root.
GameObject* Child(GameObject* root, const std::string& path) {
    Transform* t = root->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

// The target is a point on the game clock, not a duration, so successive calls name rising times.
// Half a frame is taken off so that rounding in the summed frame times cannot cause one step too
// many. A time already reached returns without stepping.
void RunTo(Engine& engine, float seconds) {
    while (Time::time() < seconds - Engine::kFrameTime / 2) {
        engine.Step();
    }
}

float AngleZ(const GameObject* o) {
    const float z = o->transform().eulerAngles().z;
    // Brings angles above 180 down to the negative side, so 350 reads as -10 and a small turn
    // backwards stays close to zero.
    return z > 180 ? z - 360 : z;
}

TEST(EffectChooseTest, TheShippedPickerShowsOnlyTheChosenEffect) {
    Engine engine;
    GameObject* picker = PlaceShippedTemplate("templates/level/EffectPicker", {0, 0});
    ASSERT_NE(picker, nullptr);
    engine.Step();
    EXPECT_FALSE(Child(picker, "Ring")->activeSelf());
    EXPECT_TRUE(Child(picker, "Star")->activeSelf());
    EXPECT_FALSE(Child(picker, "Torch")->activeSelf());
}

struct SpotCase {
    const char* name;
    EffectChooseHelper::EffectType choice;
    bool asChild;
    // The start of the clone's name. The search below compares just this prefix, so anything added
    // after it does not matter.
    const char* clone;
};

class EffectSpotTest : public ::testing::TestWithParam<SpotCase> {};

// The shipped spot clones the chosen template once and keeps it on the spot as it moves.
TEST_P(EffectSpotTest, TheChosenEffectIsClonedOnceAndStaysOnTheSpot) {
    const SpotCase& c = GetParam();
    Engine engine;
    std::vector<std::string> errors;
    const GameObject* t = Resources::LoadTemplate("templates/level/EffectSpot", errors);
    ASSERT_NE(t, nullptr);
    GameObject* copy = engine.Instantiate(*t, {0, 0, 0}, Quaternion::identity());
    auto* helper = copy->GetComponent<EffectChooseHelper>();
    // The choice has to be in place before the first step, since the clone is expected to exist
    // right after it.
    helper->effectChoose = c.choice;
    helper->setFxAsChild = c.asChild;
    engine.Step();
    std::vector<GameObject*> clones;
    for (GameObject* o : engine.ActiveObjects()) {
        if (o->name().rfind(c.clone, 0) == 0) {
            clones.push_back(o);
        }
    }
    ASSERT_EQ(clones.size(), 1u);
    // The two cases hold the clone in different ways: as a child it moves with the spot's
    // transform, otherwise it carries a FollowObject. Exactly one of the two must be present.
    EXPECT_EQ(clones[0]->transform().parent() == &copy->transform(), c.asChild);
    EXPECT_EQ(clones[0]->GetComponent<FollowObject>() != nullptr, !c.asChild);
    copy->transform().SetPosition({3, 2, 0});
    engine.Run(2);
    EXPECT_NEAR(clones[0]->transform().position().x, 3, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, EffectSpotTest,
    ::testing::Values(
        SpotCase{"Following", EffectChooseHelper::EffectType::Effect1, false, "GlowPulse"},
        SpotCase{"AsChild", EffectChooseHelper::EffectType::Effect2, true, "SparkStar"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FollowObjectTest, EachAxisFollowsOnlyWhenAsked) {
    Engine engine;
    GameObject* target = GameObject::Create("Target");
    struct Case {
        bool x;
        bool y;
        Vector3 expected;
    };
    // With an offset of 1 and the target at (5, 4), a followed axis ends at 6 or 5, while an axis
    // left alone keeps the starting -1. The four rows cover every pair of switches.
    const std::vector<Case> cases = {{true, true, {6, 5, 0}},
                                     {true, false, {6, -1, 0}},
                                     {false, true, {-1, 5, 0}},
                                     {false, false, {-1, -1, 0}}};
    std::vector<FollowObject*> followers;
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("Follower");
        o->transform().SetPosition({-1, -1, 0});
        auto* f = o->AddComponent<FollowObject>();
        f->Init(target);
        f->offset = {1, 1};
        f->followX = c.x;
        f->followY = c.y;
        followers.push_back(f);
    }
    // A step with the target still at the origin comes first, so the later check shows the
    // followers reacting to a move and not just to their initial placement.
    engine.Step();
    target->transform().SetPosition({5, 4, 0});
    engine.Step();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(Near(followers[i]->transform()->position(), cases[i].expected, 1e-5f)) << i;
    }
}

// 45 degrees in a tenth of a second, then a second's rest.
TEST(AutoRotateStepTest, TheShippedStepCogTurnsAStepThenRests) {
    Engine engine;
    GameObject* piece = PlaceShippedTemplate("templates/platforms/StepCog", {0, 0});
    ASSERT_NE(piece, nullptr);
    GameObject* cog = Child(piece, "Cog");
    // The first turn takes 0.1 s and the rest lasts until about 1.1 s, so 0.15 and 1.0 both lie
    // within the rest. The second turn is over by about 1.2 s, which 1.3 leaves room for.
    RunTo(engine, 0.15f);
    EXPECT_NEAR(AngleZ(cog), 45, 1e-3f);
    RunTo(engine, 1.0f);
    EXPECT_NEAR(AngleZ(cog), 45, 1e-3f);
    RunTo(engine, 1.3f);
    EXPECT_NEAR(AngleZ(cog), 90, 1e-3f);
}

// Grows to 1.2 over a second, shrinks back over half a second, and again.
TEST(AutoScaleTest, TheShippedGlowPulsesAtItsTwoSpeeds) {
    Engine engine;
    GameObject* glow = PlaceShippedTemplate("templates/effects/GlowPulse", {0, 0});
    ASSERT_NE(glow, nullptr);
    engine.Step();
    RunTo(engine, 0.5f);
    // Growth is 0.2 a second, so the tolerance of 0.01 stands for 0.05 s, enough for the change to
    // begin a frame or so late.
    EXPECT_NEAR(glow->transform().localScale().x, 1.1f, 0.01f);
    RunTo(engine, 1.02f);
    // The peak is checked far more tightly than the slopes: the scale must stop at 1.2 and not run
    // past it.
    EXPECT_NEAR(glow->transform().localScale().x, 1.2f, 1e-4f);
    RunTo(engine, 1.3f);
    // Shrinking covers 0.2 in half a second, or 0.4 a second, so 0.02 again allows 0.05 s of
    // drift.
    EXPECT_NEAR(glow->transform().localScale().x, 1.1f, 0.02f);
    RunTo(engine, 1.6f);
    EXPECT_NEAR(glow->transform().localScale().x, 1.0f, 0.02f);
}

// Shut at the start, open three seconds in (the delay, then the rate), shut two seconds later;
// the bars block only while shut.
TEST(AutoSetBoolAnimTest, TheShippedShutterOpensAndShutsOnItsTimer) {
    Engine engine;
    GameObject* shutter = PlaceShippedTemplate("templates/level/Shutter", {0, 0});
    ASSERT_NE(shutter, nullptr);
    GameObject* bars = Child(shutter, "Bars");
    // The samples at 2.9, 3.2 and 5.2 stand a little to either side of the switches at 3 and 5
    // seconds, so that a frame's delay does not matter.
    RunTo(engine, 2.9f);
    EXPECT_FALSE(shutter->GetComponent<AutoSetBoolAnim>()->state);
    EXPECT_TRUE(bars->activeSelf());
    RunTo(engine, 3.2f);
    EXPECT_TRUE(shutter->GetComponent<AutoSetBoolAnim>()->state);
    EXPECT_FALSE(bars->activeSelf());
    RunTo(engine, 5.2f);
    EXPECT_FALSE(shutter->GetComponent<AutoSetBoolAnim>()->state);
    EXPECT_TRUE(bars->activeSelf());
}

TEST(SimpleAnimationTest, TheShippedTorchCyclesItsPicturesAtItsRate) {
    Engine engine;
    GameObject* torch = PlaceShippedTemplate("templates/level/Torch", {0, 0});
    ASSERT_NE(torch, nullptr);
    auto* sprite = torch->GetComponent<SpriteRenderer>();
    engine.Step();
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        const std::string name = sprite->sprite() ? sprite->sprite()->name : "";
        // A picture is noted when it differs from the last one noted, which turns 60 frames into a
        // list of changes. A missing sprite is noted as an empty name.
        if (seen.empty() || seen.back() != name) {
            seen.push_back(name);
        }
    }
    // 1 s at 0.12 s a picture, from a random start within the first tenth.
    ASSERT_GE(seen.size(), 8u);
    // Entry 0 is left out, and each later picture must come back three places on, as in a cycle of
    // three. With 8 entries, i runs from 1 to 4. Adding to i, instead of subtracting from the
    // unsigned size, avoids wrap-around.
    for (size_t i = 1; i + 3 < seen.size(); ++i) {
        EXPECT_EQ(seen[i], seen[i + 3]);
        EXPECT_NE(seen[i], seen[i + 1]);
    }
}

struct PuffCase {
    const char* name;
    const char* clipName;
    // Seconds the puff should last in the second round. The first round uses the shipped clip and
    // its 0.32 s in both cases.
    float life;
};

class AnimDisableAutoTest : public ::testing::TestWithParam<PuffCase> {};

// The shipped puff switches itself off when its clip has played (at once when the clip is
// missing), at a random size within its bounds, and plays again when reactivated.
TEST_P(AnimDisableAutoTest, ThePuffSwitchesOffWhenItsClipEnds) {
    const PuffCase& c = GetParam();
    Engine engine;
    std::vector<std::string> errors;
    const GameObject* t = Resources::LoadTemplate("templates/effects/Puff", errors);
    ASSERT_NE(t, nullptr);
    GameObject* puff = engine.Instantiate(*t, Vector3::zero(), Quaternion::identity());
    auto* fx = puff->GetComponent<AnimDisableAuto>();
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            // The clip name is changed while the puff is off, so the new value is there when it is
            // switched on again.
            fx->clipName = c.clipName;
            puff->SetActive(true);
        }
        // Read before any step, so the size must already be within its bounds once the puff is
        // active.
        const Vector3 s = puff->transform().localScale();
        EXPECT_GE(s.x, 0.7f);
        EXPECT_LE(s.x, 1.2f);
        const float from = Time::time();
        ASSERT_GT(
            [&] {
                // Returns the frame on which the puff went off, or -1 after 60 frames, so a puff
                // that stays on fails the assertion instead of looping forever.
                for (int i = 1; i <= 60; ++i) {
                    engine.Step();
                    if (!puff->activeSelf()) {
                        return i;
                    }
                }
                return -1;
            }(),
            0);
        const float life = Time::time() - from;
        const float expected = round == 0 ? 0.32f : c.life;
        // One and a half frames of slack lets the missing clip, with its expected life of 0, take
        // the one step needed to notice that the puff is off.
        EXPECT_NEAR(life, expected, Engine::kFrameTime * 1.5f) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, AnimDisableAutoTest,
                         ::testing::Values(PuffCase{"ItsClip", "puff", 0.32f},
                                           PuffCase{"NoSuchClip", "clipTrigger", 0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(BackGroundControllerTest, EachLayerScrollsByTheCamerasTravelTimesItsSpeedWrapped) {
    Engine engine;
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({2, 0, 0});
    auto* far = GameObject::Create("Far")->AddComponent<ScrollingQuad>();
    auto* mid = GameObject::Create("Mid")->AddComponent<ScrollingQuad>();
    far->textureOffset = {0, 0.25f};
    auto* bg = GameObject::Create("Backdrop")->AddComponent<BackGroundController>();
    bg->target = cam;
    bg->Background = far;
    bg->Midground = mid;
    bg->speedBG = 0.05f;
    bg->speedMG = 0.3f;
    // The first step comes while the camera is at x = 2, and travel is measured from there, not
    // from zero.
    engine.Step();
    cam->transform().SetPosition({12, 0, 0});
    engine.Step();
    // The camera has travelled 10, so the far layer moves 10 × 0.05 = 0.5 and the middle one 10 ×
    // 0.3 = 3, which wraps to 0. The vertical offset must stay as it was set.
    EXPECT_NEAR(far->textureOffset.x, 0.5f, 1e-5f);
    EXPECT_NEAR(far->textureOffset.y, 0.25f, 1e-6f);
    EXPECT_NEAR(mid->textureOffset.x, 0.0f, 1e-5f) << "three whole repeats";
    cam->transform().SetPosition({-3, 0, 0});
    engine.Step();
    // Travel is now -5, giving -0.25, and adding a whole repeat makes it 0.75.
    EXPECT_NEAR(far->textureOffset.x, 0.75f, 1e-5f) << "behind the start wraps into [0, 1)";
}

TEST(WaterScrollingEffectTest, TheShippedWaterSlidesAtItsSpeed) {
    Engine engine;
    GameObject* water = PlaceShippedTemplate("templates/level/WaterStrip", {0, 0});
    ASSERT_NE(water, nullptr);
    auto* quad = water->GetComponent<ScrollingQuad>();
    RunTo(engine, 1.0f);
    // The speed is 0.4 a second. After 3 s the offset is 1.2, which wraps to 0.2.
    EXPECT_NEAR(quad->textureOffset.x, 0.4f, 0.01f);
    RunTo(engine, 3.0f);
    EXPECT_NEAR(quad->textureOffset.x, 0.2f, 0.01f);
}

TEST(CameraFadeInEffectTest, TheShippedFadeClearsOverItsTimeThenGoes) {
    Engine engine;
    GameObject* fade = PlaceShippedTemplate("templates/level/ScreenFadeIn", {0, 0});
    ASSERT_NE(fade, nullptr);
    auto* effect = fade->GetComponent<CameraFadeInEffect>();
    // The reference turns false once the object is destroyed. The plain effect pointer beside it
    // must not be read after that, so its checks come first.
    const Ref<GameObject> alive = fade;
    RunTo(engine, 0.5f);
    EXPECT_NEAR(effect->colorLerp.a, 0.5f, 0.02f);
    EXPECT_NEAR(effect->colorLerp.r, 0.5f, 0.02f);
    RunTo(engine, 1.1f);
    EXPECT_FALSE(alive);
}

// The shipped rope is drawn once through its points, a little toward the viewer, and the
// helper leaves; a moving rope (the pulley's) is redrawn, skipping points switched off.
TEST(DrawLineHelperTest, TheShippedRopeIsDrawnThroughItsPoints) {
    Engine engine;
    GameObject* rope = PlaceShippedTemplate("templates/level/RopeLine", {10, 0});
    ASSERT_NE(rope, nullptr);
    engine.Run(2);
    auto* line = rope->GetComponent<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 3);
    // The rope stands at x = 10, and its middle point is 2.2 above that. The -0.1 in z brings the
    // line nearer the viewer.
    EXPECT_TRUE(Near(line->GetPosition(1), {10, 2.2f, -0.1f}, 1e-5f));
    EXPECT_EQ(rope->GetComponent<DrawLineHelper>(), nullptr);

    GameObject* moving = PlaceShippedTemplate("templates/level/RopeLine", {0, 0});
    // Set before the first step, since a helper left at its default draws once and then removes
    // itself.
    moving->GetComponent<DrawLineHelper>()->updateOnPlay = true;
    engine.Step();
    Child(moving, "P3")->transform().SetPosition({2, 0, 0});
    Child(moving, "P2")->SetActive(false);
    engine.Step();
    line = moving->GetComponent<LineRenderer>();
    // With P2 off the line joins P1 to P3, so index 1 now holds P3 at its moved place.
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(Near(line->GetPosition(1), {2, 0, -0.1f}, 1e-5f));
    Child(moving, "P3")->SetActive(false);
    engine.Step();
    // One point left on makes no line, so the count falls to 0 and not to 1.
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace effects_test
}  // namespace df::test

/*
 * Steps an Animator through clips and compares sprites, transforms, colours and times with values
 * worked out by hand. One hero controller, built over sheets in the test world, serves the tests
 * of frame timing, pausing, reactivation, speed and clip length; the tests of keyed tracks bring
 * their own JSON. A step is a sixtieth of a second, so counts of steps stand for times.
 * normalizedTime is the time played divided by the clip's length.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

namespace df::test {
namespace {

using ::testing::ElementsAre;

class AnimatorPlaybackTest : public AnimatorWorld {
  protected:
    // AddTag takes a frame count and a duration per frame in milliseconds, Add a duration alone.
    // Run's 0.6 s is 36 steps, the number that many expectations below divide by.
    AnimatorPlaybackTest() {
        sprites->AddTag("art/hero", "idle", 2, 250);  // 0.5 s
        sprites->AddTag("art/hero", "run", 6, 100);   // 0.6 s
        sprites->Add("art/hero", "jump up", 50);
        sprites->Add("art/hero", "jump down", 50);
    }

    AnimatorControllerPtr Hero() {
        // Greater and Less are strict, so at a speed of exactly 0.1 neither Idle nor Run is left.
        // Grounded has to start as true, or the any-state transition would go to Jump in the first
        // step. Speed starts at 0, so a test that plays Run must raise it first, or the next step
        // returns to Idle.
        return Controller(R"({
            "parameters": [{"name": "speed", "type": "float"}, {"name": "grounded", "type": "bool", "default": true}],
            "clips": {
                "idle": {"frames": "art/hero#idle", "events": [{"time": 0, "function": "Start"}]},
                "run": {"frames": "art/hero#run"},
                "jump": {"frames": [{"sprite": "art/hero#jump up", "duration": 0.2},
                                    {"sprite": "art/hero#jump down"}]},
                "blink": {"tracks": [{"property": "color", "keys": [{"time": 0, "value": "#FFFFFF"},
                                                                    {"time": 0.4, "value": "#FFFFFF00"}]}]}
            },
            "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run"},
                       {"name": "Jump", "clip": "jump", "loop": false}, {"name": "Blink", "clip": "blink"}],
            "defaultState": "Idle",
            "transitions": [
                {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.1}]},
                {"from": "Run", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 0.1}]}
            ],
            "anyStateTransitions": [{"to": "Jump", "conditions": [{"parameter": "grounded", "mode": "False"}]}]
        })");
    }
    const Sprite* Frame(const char* name) const { return sprites->Get("art/hero", name); }
};

TEST_F(AnimatorPlaybackTest, FramesFollowTheirDurations) {
    Animator* a = Animated(Hero());
    a->SetFloat("speed", 1);
    a->Play("Run");
    // Play poses the object at once, before a step has run.
    EXPECT_EQ(Shown(a), Frame("run 0"));
    engine.Run(5);
    EXPECT_EQ(Shown(a), Frame("run 0"));
    // At exactly 0.1 s run 1 has taken over: a frame's span includes its start and not its end.
    engine.Step();  // 0.1 s
    EXPECT_EQ(Shown(a), Frame("run 1"));
    engine.Run(30);  // 0.6 s: looped round
    EXPECT_EQ(Shown(a), Frame("run 0"));
    a->Play("Jump");
    // 12 steps make 0.2 s, the whole of jump up.
    engine.Run(12);  // explicit durations, then the sheet's own
    EXPECT_EQ(Shown(a), Frame("jump down"));
    engine.Run(60);
    EXPECT_EQ(Shown(a), Frame("jump down"));  // not looping: holds the last frame
}

TEST_F(AnimatorPlaybackTest, DisablingPausesAndEnablingResumes) {
    Animator* a = Animated(Hero());
    a->SetFloat("speed", 3);
    engine.Run(10);  // in Run since frame 1: a sixth of a second
    ASSERT_TRUE(a->IsInState("Run"));
    const float before = a->normalizedTime();
    a->SetEnabled(false);
    engine.Run(50);
    EXPECT_EQ(a->normalizedTime(), before);
    EXPECT_EQ(Shown(a), Frame("run 1"));
    a->SetEnabled(true);
    engine.Step();
    EXPECT_TRUE(a->IsInState("Run"));
    EXPECT_EQ(a->GetFloat("speed"), 3);
    // Adds the one new step; the 50 disabled frames are not caught up.
    EXPECT_NEAR(a->normalizedTime(), before + 1.0f / 36, 1e-5);
}

TEST_F(AnimatorPlaybackTest, ActivationRestartsFromTheDefaultState) {
    Animator* a = Animated(Hero());
    a->SetFloat("speed", 3);
    engine.Run(20);
    GameObject* o = a->gameObject();
    o->SetActive(false);
    engine.Run(5);
    o->SetActive(true);  // a pooled effect coming back
    // Checked before any step, so activation itself has to reset the state, the parameters, the
    // time and the pose.
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(a->GetFloat("speed"), 0);
    EXPECT_EQ(a->normalizedTime(), 0);
    EXPECT_EQ(Shown(a), Frame("idle 0"));
    // Drops what was heard before the restart. Frames are counted while the object is inactive as
    // well: 20 + 5 + 1 is 26.
    Heard(a).clear();
    engine.Step();
    EXPECT_THAT(Heard(a), ElementsAre("26:Start"));  // its events replay too
}

TEST_F(AnimatorPlaybackTest, APausedGameHoldsAnimationsUnlessTheyRunOnUnscaledTime) {
    Animator* game = Animated(Hero(), "Hero");
    Animator* menu = Animated(Hero(), "Menu");
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    for (Animator* a : {game, menu}) {
        a->SetFloat("speed", 1);
        a->Play("Run");
    }
    Time::SetTimeScale(0);
    engine.Run(30);
    EXPECT_EQ(game->normalizedTime(), 0);
    // 30 unscaled steps of the 36 in run, while the other animator has not moved.
    EXPECT_NEAR(menu->normalizedTime(), 30.0 / 36, 1e-5);
}

TEST_F(AnimatorPlaybackTest, PlaybackSpeedAndStateSpeedMultiply) {
    Animator* a = Animated(Hero());
    a->SetFloat("speed", 1);
    a->Play("Run");
    a->SetPlaybackSpeed(2);
    engine.Run(9);
    // 9 steps are 0.15 s, doubled to 0.3 s, which is half of run's 0.6 s.
    EXPECT_NEAR(a->normalizedTime(), 0.5, 1e-5);
    EXPECT_EQ(a->speed, 2);
    a->SetPlaybackSpeed(0);
    engine.Run(9);
    EXPECT_NEAR(a->normalizedTime(), 0.5, 1e-5);
}

TEST_F(AnimatorPlaybackTest, ClipLengthsByName) {
    Animator* a = Animated(Hero());
    EXPECT_FLOAT_EQ(a->GetClipLength("run"), 0.6f);    // the tag's frame durations
    EXPECT_FLOAT_EQ(a->GetClipLength("jump"), 0.25f);  // 0.2 s given, then the sheet's 50 ms
    EXPECT_FLOAT_EQ(a->GetClipLength("blink"), 0.4f);  // the last key
    EXPECT_EQ(a->GetClipLength("Run"), 0);             // a state's name is not a clip's
    EXPECT_EQ(a->GetClipLength("missing"), 0);
}

TEST_F(AnimatorPlaybackTest, ClipLengthIsKnownBeforeTheAnimatorFirstRuns) {
    GameObject* o = GameObject::Create("Pooled effect");
    // On an inactive object the animator has not started, so the length has to come from the
    // controller alone.
    o->SetActive(false);
    auto* a = o->AddComponent<Animator>();
    a->controller = Hero();
    EXPECT_FLOAT_EQ(a->GetClipLength("idle"), 0.5f);
    auto* none = o->AddComponent<Animator>();
    EXPECT_EQ(none->GetClipLength("idle"), 0);  // no controller: not ready
}

TEST_F(AnimatorPlaybackTest, KeyedTracksMoveScaleTurnTintAndSwitchChildren) {
    GameObject* hero = GameObject::Create("Hero");
    // Inactive until the children and the controller are in place, so that the animator starts
    // with all of them at SetActive(true) below.
    hero->SetActive(false);
    hero->transform().SetLocalScale({1, 1, 7});
    GameObject* arm = GameObject::Create("Arm");
    arm->transform().SetParent(&hero->transform(), false);
    auto* armSprite = arm->AddComponent<SpriteRenderer>();
    GameObject* blade = GameObject::Create("Blade");
    blade->transform().SetParent(&arm->transform(), false);
    GameObject* glow = GameObject::Create("Glow");
    glow->transform().SetParent(&hero->transform(), false);
    auto* a = hero->AddComponent<Animator>();
    // Paths run from the animator's own object, with slashes between levels; a track without a
    // path acts on that object. The scale keys give two values, which must leave z alone.
    a->controller = Controller(R"({
        "clips": {"pop": {"tracks": [
            {"property": "localScale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [3, 2]}]},
            {"path": "Arm", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 5]}, {"time": 0.5, "value": [1, 0, 5]}]},
            {"path": "Arm/Blade", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]},
            {"path": "Arm", "property": "color", "interpolation": "constant",
             "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [1, 0, 0, 0.5]}]},
            {"path": "Glow", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.4, "value": true}]}
        ]}},
        "states": [{"name": "Pop", "clip": "pop", "loop": false}]
    })");
    LogCapture log;
    hero->SetActive(true);
    EXPECT_FALSE(glow->activeSelf());  // the pose at 0 is there before the first frame
    engine.Run(15);                    // a quarter second
    const Vector3 scale = hero->transform().localScale();
    // Halfway between the keys at 0 and 0.5, so blended values are the means: scale 1 to 3 gives
    // 2, and the angle 0 to 90 gives 45. The constant colour instead jumps to its second key at
    // 0.25.
    EXPECT_NEAR(scale.x, 2, 1e-5);
    EXPECT_NEAR(scale.y, 1.5f, 1e-5);
    EXPECT_EQ(scale.z, 7);  // not keyed
    EXPECT_NEAR(arm->transform().localPosition().x, 0.5f, 1e-5);
    EXPECT_EQ(arm->transform().localPosition().z, 5);
    EXPECT_NEAR(blade->transform().localEulerAngles().z, 45, 1e-3);
    EXPECT_EQ(armSprite->color, Color(1, 0, 0, 0.5f));
    EXPECT_FALSE(glow->activeSelf());
    // 24 steps are 0.4 s, exactly where the active key turns true; until then the first key's
    // value holds.
    engine.Run(9);
    EXPECT_TRUE(glow->activeSelf());
    engine.Run(30);
    // The parentheses around the braces keep their commas from splitting the macro's arguments.
    EXPECT_EQ(hero->transform().localScale(), (Vector3{3, 2, 7}));  // held at the end
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AnimatorPlaybackTest, AMissingChildIsWarnedOnceAndTheRestStillPlays) {
    LogCapture log;
    Animator* a = Animated(Controller(R"({
        "clips": {"c": {"tracks": [
            {"path": "Gone", "property": "localScale", "keys": [{"time": 0, "value": [2, 2]}]},
            {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [6, 0]}]}
        ]}},
        "states": [{"name": "S", "clip": "c"}]
    })"));
    engine.Run(30);
    // The track for Gone drops out alone; the other reaches 3, halfway from 0 to 6, after 0.5 s.
    EXPECT_NEAR(a->transform()->localPosition().x, 3, 1e-4);
    EXPECT_EQ(log.Count(Log::Level::Warning, "no child \"Gone\""), 1);
}

}  // namespace
}  // namespace df::test

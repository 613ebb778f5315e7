/*
 * Checks when clip events reach the components beside an Animator. The tests build a controller
 * from JSON, step the engine and read back a log of received calls, whose entries begin with the
 * frame number. A frame is a sixtieth of a second, so keyed times turn into frame numbers: 0.1 s
 * is six steps into the clip. Update runs before the Animator within a frame, which lets a trigger
 * set there start a clip and its events at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

namespace df::test {
DF_REGISTER_COMPONENT(AnimEventLog);

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The events are not listed in time order, yet they must arrive in it. Start and End sit at 0 and
// 0.6, the two ends of the clip, where a loop could drop or double an event.
constexpr const char* kShooter = R"({
    "parameters": [{"name": "shoot", "type": "trigger"}],
    "clips": {
        "idle": {"length": 1},
        "shoot": {"length": 0.6, "events": [
            {"time": 0.35, "function": "Say", "string": "bang"},
            {"time": 0, "function": "Start"},
            {"time": 0.1, "function": "Hit"},
            {"time": 0.6, "function": "End"}]}
    },
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Shoot", "clip": "shoot"}],
    "transitions": [{"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "shoot"}]}]
})";

// Sets a trigger from its own per-frame step, as game code does.
class TriggerAtFrame : public Component {
  public:
    long frame = 0;
    std::string trigger;
    void Update() override {
        if (Time::frameCount() == frame) {
            GetComponent<Animator>()->SetTrigger(trigger);
        }
    }
};

using AnimatorEventTest = AnimatorWorld;

TEST_F(AnimatorEventTest, EventsFireAtTheirKeyedTimesOncePerLoop) {
    Animator* a = Animated(Controller(kShooter));
    engine.Step();
    a->SetTrigger("shoot");
    engine.Run(72);  // frames 2..73: the clip starts on frame 2 and loops every 36 frames
    // Frame 2 already moves the clip by one step, so frame n stands at (n - 1) / 60 s: Hit at 0.1
    // s falls on frame 7 and End at 0.6 s on frame 37. At the wrap, End of the old loop comes
    // before Start of the new one.
    EXPECT_THAT(Heard(a), ElementsAre("2:Start", "7:Hit", "22:Say(bang)", "37:End", "37:Start",
                                      "43:Hit", "58:Say(bang)", "73:End", "73:Start"));
}

TEST_F(AnimatorEventTest, AnEventArrivesInTheFrameWhoseUpdateSetTheTrigger) {
    Animator* a = Animated(Controller(kShooter));
    auto* game = a->gameObject()->AddComponent<TriggerAtFrame>();
    game->frame = 5;
    game->trigger = "shoot";
    engine.Run(5);
    EXPECT_TRUE(a->IsInState("Shoot"));
    EXPECT_THAT(Heard(a), ElementsAre("5:Start"));
}

TEST_F(AnimatorEventTest, EventsCarryTheirArgumentAndMissingReceiversAreSilent) {
    LogCapture log;
    Animator* a = Animated(Controller(R"({
        "clips": {"c": {"length": 1, "events": [
            {"time": 0, "function": "Flag", "bool": true},
            {"time": 0, "function": "Count", "int": -3},
            {"time": 0, "function": "Scale", "float": 0.5},
            {"time": 0, "function": "Say", "string": "hi"},
            {"time": 0, "function": "NobodyListens"}]}},
        "states": [{"name": "S", "clip": "c"}]
    })"));
    engine.Step();
    // Events that share a time arrive in the order listed.
    EXPECT_THAT(Heard(a),
                ElementsAre("1:Flag(true)", "1:Count(-3)", "1:Scale(0.500000)", "1:Say(hi)"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AnimatorEventTest, ANonLoopingClipFiresOnceAndNotWhileItHoldsItsLastFrame) {
    std::string once = kShooter;
    // The closing brace in the search text picks out the state's entry, where the clip's name ends
    // the object.
    once.replace(once.find(R"("clip": "shoot"})"), std::string(R"("clip": "shoot"})").size(),
                 R"("clip": "shoot", "loop": false})");
    Animator* a = Animated(Controller(once));
    a->Play("Shoot");
    engine.Run(120);
    // Played before the first step, the clip runs from frame 1, so the numbers are one lower than
    // after a trigger on frame 2.
    EXPECT_THAT(Heard(a), ElementsAre("1:Start", "6:Hit", "21:Say(bang)", "36:End"));
}

TEST_F(AnimatorEventTest, EveryLoopPassedInOneStepFiresItsEvents) {
    Animator* a = Animated(Controller(R"({
        "clips": {"spin": {"length": 0.1, "events": [{"time": 0.05, "function": "Hit"}]}},
        "states": [{"name": "Spin", "clip": "spin", "speed": 12}]
    })"));
    engine.Run(10);  // 0.2 s of clip a frame: two loops a frame
    EXPECT_EQ(Heard(a).size(), 20u);
    // normalizedTime counts finished loops too and does not wrap at 1.
    EXPECT_NEAR(a->normalizedTime(), 20, 1e-4);
}

TEST_F(AnimatorEventTest, AHandlerThatSwitchesStateOrHidesTheObjectEndsTheStep) {
    const std::string text = R"({
        "clips": {"idle": {"length": 1},
                  "act": {"length": 1, "events": [{"time": 0.1, "function": "HANDLER"},
                                                  {"time": 0.1, "function": "Hit"}]}},
        "states": [{"name": "Act", "clip": "act"}, {"name": "Idle", "clip": "idle"}]
    })";
    auto with = [&](const char* handler) {
        std::string t = text;
        t.replace(t.find("HANDLER"), 7, handler);
        return Controller(t);
    };
    Animator* jumper = Animated(with("Jump"), "Jumper");
    jumper->GetComponent<AnimEventLog>()->playOnJump = "Idle";
    Animator* hider = Animated(with("Hide"), "Hider");
    engine.Run(30);
    // Hit has the same time but is listed after the handler, so it must be dropped once the
    // handler has left the state or hidden the object.
    EXPECT_THAT(Heard(jumper), ElementsAre("6:Jump"));
    EXPECT_TRUE(jumper->IsInState("Idle"));
    EXPECT_THAT(Heard(hider), ElementsAre("6:Hide"));
}

TEST_F(AnimatorEventTest, ADisabledAnimatorSendsNothing) {
    Animator* a = Animated(Controller(kShooter));
    a->Play("Shoot");
    a->SetEnabled(false);
    engine.Run(60);
    EXPECT_THAT(Heard(a), IsEmpty());
}

}  // namespace
}  // namespace df::test

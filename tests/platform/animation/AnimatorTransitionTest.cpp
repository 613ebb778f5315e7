/*
 * Checks when an Animator leaves a state and when it stays. The tests set parameters or call Play,
 * run steps of a sixtieth of a second and look at the current state and normalizedTime. Within a
 * step, transitions are judged first and the clip then moves on. A state entered in a step has
 * therefore already played one step when it ends, and an exit time reached in one step takes
 * effect in the next.
 */
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

namespace df::test {
namespace {

// Two states; A goes to B when the condition under test holds.
std::string TwoStates(const std::string& condition) {
    // The condition text goes inside a list, so it may hold several objects parted by commas. The
    // cases lean on the starting values: f is 0, i is 2, b is false and on is true. A comes first
    // and is the starting state, and with no exit time the conditions alone decide.
    return R"({
        "parameters": [
            {"name": "f", "type": "float"},
            {"name": "i", "type": "int", "default": 2},
            {"name": "b", "type": "bool"},
            {"name": "on", "type": "bool", "default": true},
            {"name": "t", "type": "trigger"}
        ],
        "clips": {"loop": {"length": 0.5}},
        "states": [{"name": "A", "clip": "loop"}, {"name": "B", "clip": "loop"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [)" +
           condition + R"(]}]
    })";
}

struct ConditionCase {
    const char* what;
    const char* condition;
    std::function<void(Animator*)> almost;  // leaves the condition false
    // Runs on the same animator after almost, so what almost set still holds.
    std::function<void(Animator*)> meet;
};

// Test names print the case, not its bytes.
void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.what;
}

class AnimatorConditionTest : public AnimatorWorld,
                              public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, FiresWhenTheConditionHoldsAndNotBefore) {
    Animator* a = Animated(Controller(TwoStates(GetParam().condition)));
    GetParam().almost(a);
    // Three steps give a wrongly met condition time to fire, while meeting it must work in a
    // single step.
    engine.Run(3);
    EXPECT_TRUE(a->IsInState("A"));
    GetParam().meet(a);
    engine.Step();
    EXPECT_TRUE(a->IsInState("B"));
}

// Where a case tests Greater or Less, the first value sits on the threshold, which shows that the
// comparison is strict: 0.5 is not Greater than 0.5. An empty first function means the starting
// value already fails. AllOfSeveral meets b first and must wait until f is above 0 as well.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimatorConditionTest,
    ::testing::Values(
        ConditionCase{"FloatGreater", R"({"parameter": "f", "mode": "Greater", "threshold": 0.5})",
                      [](Animator* a) { a->SetFloat("f", 0.5f); },
                      [](Animator* a) { a->SetFloat("f", 0.6f); }},
        ConditionCase{"FloatLess", R"({"parameter": "f", "mode": "Less", "threshold": -1})",
                      [](Animator* a) { a->SetFloat("f", -1); },
                      [](Animator* a) { a->SetFloat("f", -1.5f); }},
        ConditionCase{"IntEquals", R"({"parameter": "i", "mode": "Equals", "threshold": 3})",
                      [](Animator* a) { a->SetInteger("i", 4); },
                      [](Animator* a) { a->SetInteger("i", 3); }},
        ConditionCase{"IntNotEquals", R"({"parameter": "i", "mode": "NotEquals", "threshold": 2})",
                      [](Animator*) {}, [](Animator* a) { a->SetInteger("i", 0); }},
        ConditionCase{"IntGreater", R"({"parameter": "i", "mode": "Greater", "threshold": 2})",
                      [](Animator* a) { a->SetInteger("i", 2); },
                      [](Animator* a) { a->SetInteger("i", 3); }},
        ConditionCase{"IntLess", R"({"parameter": "i", "mode": "Less", "threshold": 2})",
                      [](Animator*) {}, [](Animator* a) { a->SetInteger("i", 1); }},
        ConditionCase{"BoolTrue", R"({"parameter": "b", "mode": "True"})", [](Animator*) {},
                      [](Animator* a) { a->SetBool("b", true); }},
        ConditionCase{"BoolFalse", R"({"parameter": "on", "mode": "False"})", [](Animator*) {},
                      [](Animator* a) { a->SetBool("on", false); }},
        ConditionCase{"Trigger", R"({"parameter": "t"})",
                      [](Animator* a) {
                          // Set and taken back before a step runs, so nothing may be left pending.
                          a->SetTrigger("t");
                          a->ResetTrigger("t");
                      },
                      [](Animator* a) { a->SetTrigger("t"); }},
        ConditionCase{"AllOfSeveral",
                      R"({"parameter": "b", "mode": "True"},
                         {"parameter": "f", "mode": "Greater", "threshold": 0})",
                      [](Animator* a) { a->SetBool("b", true); },
                      [](Animator* a) { a->SetFloat("f", 1); }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

constexpr const char* kAttack = R"({
    "parameters": [{"name": "attack", "type": "trigger"}, {"name": "hold", "type": "bool"}],
    "clips": {"idle": {"length": 1}, "attack": {"length": 0.5}},
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Attack", "clip": "attack", "loop": false}],
    "transitions": [
        {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack"}]},
        {"from": "Attack", "to": "Idle", "exitTime": 1,
         "conditions": [{"parameter": "hold", "mode": "False"}]}
    ]
})";

using AnimatorTransitionTest = AnimatorWorld;

TEST_F(AnimatorTransitionTest, ATriggerIsConsumedByTheTransitionItFires) {
    Animator* a = Animated(Controller(kAttack));
    engine.Step();
    a->SetTrigger("attack");
    engine.Step();
    EXPECT_TRUE(a->IsInState("Attack"));
    // Attack is one step in when this starts. 29 more reach its end, the 30th goes back to Idle,
    // and the 31st would enter Attack again if the trigger were still set.
    engine.Run(31);  // the attack ends and goes back
    EXPECT_TRUE(a->IsInState("Idle"));
    engine.Run(10);
    EXPECT_TRUE(a->IsInState("Idle"));  // the trigger did not stay set
}

TEST_F(AnimatorTransitionTest, ATriggerWaitsUntilATransitionUsesIt) {
    Animator* a = Animated(Controller(kAttack));
    a->SetTrigger("attack");
    engine.Step();
    a->SetTrigger("attack");  // no transition from Attack uses it: it stays set
    // The last of these steps returns to Idle and stops there: a step takes one transition, so the
    // waiting trigger is used in the next.
    engine.Run(30);
    EXPECT_TRUE(a->IsInState("Idle"));
    engine.Step();
    EXPECT_TRUE(a->IsInState("Attack"));
}

TEST_F(AnimatorTransitionTest, ExitTimeWaitsForTheClipToEnd) {
    Animator* a = Animated(Controller(kAttack));
    a->Play("Attack");
    engine.Run(30);  // 0.5 s: the clip has just reached its end
    EXPECT_TRUE(a->IsInState("Attack"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1);
    // The end was reached by the step before, so this is the first one to find the exit time met.
    engine.Step();
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTransitionTest, ExitTimeAndConditionsMustBothHold) {
    Animator* a = Animated(Controller(kAttack));
    a->Play("Attack");
    a->SetBool("hold", true);
    engine.Run(60);
    EXPECT_TRUE(a->IsInState("Attack"));  // it holds its last frame past the end
    // Time keeps counting past the end although the pose stands still: 60 steps are 1 s, two
    // lengths of the clip.
    EXPECT_GT(a->normalizedTime(), 1.9f);
    a->SetBool("hold", false);
    engine.Step();
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTransitionTest, AFractionalExitTimeFiresPartWayThroughTheClip) {
    Animator* a = Animated(Controller(R"({
        "clips": {"walk": {"length": 1}},
        "states": [{"name": "A", "clip": "walk"}, {"name": "B", "clip": "walk"}],
        "transitions": [{"from": "A", "to": "B", "exitTime": 0.25}]
    })"));
    // 15 steps reach 0.25, and the switch follows on the 16th.
    engine.Run(15);
    EXPECT_TRUE(a->IsInState("A"));
    engine.Step();
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_NEAR(a->normalizedTime(), 1.0 / 60, 1e-5);  // B started at 0, then stepped once
}

// A clip of 1 s makes normalizedTime equal to steps divided by 60. No transition leads out of Die,
// so its time falls back just when Die is entered again.
constexpr const char* kAnyState = R"({
    "parameters": [{"name": "die", "type": "trigger"}, {"name": "run", "type": "bool"}],
    "clips": {"c": {"length": 1}},
    "states": [{"name": "Idle", "clip": "c"}, {"name": "Run", "clip": "c"},
               {"name": "Die", "clip": "c", "loop": false}],
    "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "run", "mode": "True"}]}],
    "anyStateTransitions": [{"to": "Die", "conditions": [{"parameter": "die"}]}]
})";

TEST_F(AnimatorTransitionTest, AnyStateTransitionsLeaveEveryStateAndComeFirst) {
    for (const char* from : {"Idle", "Run"}) {
        Animator* a = Animated(Controller(kAnyState));
        // From Run no other transition exists, so that pass tests the reach of any-state
        // transitions; the pass from Idle tests their order.
        a->Play(from);
        a->SetBool("run", true);  // Idle's own transition holds as well: any-state wins
        a->SetTrigger("die");
        engine.Step();
        EXPECT_TRUE(a->IsInState("Die")) << "from " << from;
    }
}

TEST_F(AnimatorTransitionTest, AnyStateTransitionsSkipTheirOwnTargetUnlessAllowed) {
    Animator* held = Animated(Controller(kAnyState));
    std::string selfAllowed = kAnyState;
    // Puts the flag behind the conditions, inside the same transition.
    selfAllowed.replace(selfAllowed.find("[{\"parameter\": \"die\"}]"),
                        std::string("[{\"parameter\": \"die\"}]").size(),
                        "[{\"parameter\": \"die\"}], \"canTransitionToSelf\": true");
    Animator* again = Animated(Controller(selfAllowed));
    for (Animator* a : {held, again}) {
        a->Play("Die");
    }
    engine.Run(30);
    held->SetTrigger("die");
    again->SetTrigger("die");
    engine.Step();
    // For held, the 31st step just moves on, since the trigger may not re-enter Die. The other
    // went back to 0 and then took one step.
    EXPECT_NEAR(held->normalizedTime(), 31.0 / 60, 1e-5);
    EXPECT_NEAR(again->normalizedTime(), 1.0 / 60, 1e-5);  // restarted
}

TEST_F(AnimatorTransitionTest, PlaySwitchesAtOnceAndAnUnknownStateIsWarnedOnce) {
    LogCapture log;
    Animator* a = Animated(Controller(kAnyState));
    engine.Run(10);
    a->Play("Run");
    // No step has run since Play, so the state and the time must have changed inside the call.
    EXPECT_EQ(a->GetCurrentStateName(), "Run");
    EXPECT_EQ(a->normalizedTime(), 0);
    a->Play("Fly");
    a->Play("Fly");
    EXPECT_EQ(a->GetCurrentStateName(), "Run");
    EXPECT_EQ(log.Count(Log::Level::Warning, "no state \"Fly\""), 1);
}

TEST_F(AnimatorTransitionTest, AMissingParameterIsWarnedOnceAndNeverBreaksAnything) {
    LogCapture log;
    AnimatorControllerPtr c = Controller(kAnyState);
    Animator* a = Animated(c);
    Animator* b = Animated(c, "Twin");
    // Six calls through two animators that share one controller give one warning, so it cannot be
    // remembered by each animator separately.
    for (int i = 0; i < 3; ++i) {
        a->SetFloat("speed", 2);
        b->SetFloat("speed", 2);
    }
    EXPECT_EQ(a->GetFloat("speed"), 0);
    a->SetFloat("run", 1);  // a bool, set as a float
    // Had the float counted as true, this step would have gone to Run.
    engine.Step();
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(log.Count(Log::Level::Warning, "no parameter \"speed\""), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, "\"run\" is a bool, not a float"), 1);
}

}  // namespace
}  // namespace df::test

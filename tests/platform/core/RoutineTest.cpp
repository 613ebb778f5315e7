/*
 * Runs coroutines and delayed calls of one component and checks in which frame each step happens.
 * The routines log a label with the engine's frame count, so an expected entry such as "b@1" fixes
 * both order and timing. Tests start a routine or an Invoke, advance the engine by whole frames,
 * and then read the log or the fire counters. Nothing moves on between Step and Run calls, so
 * changes made there take effect at a known frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"

namespace df::test {
namespace {

using ::testing::ElementsAre;

// Records the frame of each step of its routines.
class Stepper : public Component {
  public:
    std::vector<std::string> log;
    int fired = 0;
    // Counts every Fire of every Stepper, so that a call reaching a destroyed one shows.
    static inline int firedByAll = 0;
    bool flag = false;

    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Engine::Current().frameCount()));
    }
    Routine SecondsCo(float s) {
        Mark("start");
        co_await WaitForSeconds(s);
        Mark("after");
    }
    Routine FrameCo() {
        Mark("a");
        co_await NextFrame{};
        Mark("b");
        co_await NextFrame{};
        Mark("c");
    }
    Routine UntilCo() {
        co_await WaitUntil([this] { return flag; });
        Mark("until");
    }
    Routine EndOfFrameCo() {
        co_await WaitForEndOfFrame{};
        Mark("end");
    }
    Routine RealtimeCo() {
        co_await WaitForSecondsRealtime(0.5f);
        Mark("real");
    }
    Routine ParentCo() {
        // The child runs up to its first wait inside StartRoutine, so "a" is logged before the
        // parent begins to wait.
        RoutineHandle child = StartRoutine(FrameCo());
        co_await WaitForRoutine(child);
        Mark("parent");
    }
    void Fire() {
        ++fired;
        ++firedByAll;
    }
    // Invoke and CancelInvoke take the method's name as a string; this registers that name for
    // Fire.
    static void Reflect(Reflector<Stepper>& r) { r.Operation("Fire", &Stepper::Fire); }
};

class RoutineTest : public ::testing::Test {
  protected:
    Engine engine;
    // Must stay below engine: members are initialised in order of declaration, and the object is
    // created with the engine already in place.
    Stepper* s = GameObject::Create("s")->AddComponent<Stepper>();
};

TEST_F(RoutineTest, StartsSynchronouslyAndAZeroSecondWaitTakesOneFrame) {
    s->StartRoutine(s->SecondsCo(0));
    EXPECT_THAT(s->log, ElementsAre("start@0"));
    engine.Step();
    EXPECT_THAT(s->log, ElementsAre("start@0", "after@1"));
}

TEST_F(RoutineTest, SecondsAreScaledTimeAndFreezeAtTimeScaleZero) {
    engine.Step();
    s->StartRoutine(s->SecondsCo(0.5f));
    engine.SetTimeScale(0);
    engine.Run(100);
    EXPECT_EQ(s->log.size(), 1u);
    engine.SetTimeScale(1);
    engine.Run(30);
    // The wait began in frame 1, stood still for 100 frames at scale 0, then needed 30 frames of
    // 1/60 s to make 0.5 s: 1 + 100 + 30 = 131.
    EXPECT_THAT(s->log, ElementsAre("start@1", "after@131"));
}

TEST_F(RoutineTest, RealtimeWaitsCountOnWhilePaused) {
    engine.SetTimeScale(0);
    s->StartRoutine(s->RealtimeCo());
    engine.Run(30);
    EXPECT_THAT(s->log, ElementsAre("real@30"));
}

TEST_F(RoutineTest, FramesConditionsAndEndOfFrame) {
    s->StartRoutine(s->FrameCo());
    s->StartRoutine(s->UntilCo());
    engine.Run(2);
    s->flag = true;
    s->StartRoutine(s->EndOfFrameCo());
    engine.Step();
    EXPECT_THAT(s->log, ElementsAre("a@0", "b@1", "c@2", "until@3", "end@3"));
}

TEST_F(RoutineTest, AWaitOnAnotherRoutineResumesWhenItEnds) {
    s->StartRoutine(s->ParentCo());
    engine.Run(3);
    // The parent resumes in frame 2, the same frame in which the child ends, not one later.
    EXPECT_THAT(s->log, ElementsAre("a@0", "b@1", "c@2", "parent@2"));
}

TEST_F(RoutineTest, StopOneStopAllAndDeactivationStopButDisablingDoesNot) {
    RoutineHandle h = s->StartRoutine(s->FrameCo());
    EXPECT_TRUE(h.IsRunning());
    s->StopRoutine(h);
    engine.Run(3);
    EXPECT_THAT(s->log, ElementsAre("a@0"));

    s->log.clear();
    s->StartRoutine(s->FrameCo());
    s->SetEnabled(false);
    engine.Run(3);
    EXPECT_EQ(s->log.size(), 3u);

    s->log.clear();
    s->StartRoutine(s->FrameCo());
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    engine.Run(3);
    // Two earlier runs of 3 frames put the start at frame 6. Reactivating the object does not
    // revive the stopped routine, so "b" and "c" never come.
    EXPECT_THAT(s->log, ElementsAre("a@6"));
}

TEST_F(RoutineTest, DelayedCallsFireInScaledTimeKeepFiringWhileInactiveAndCancelByName) {
    s->Invoke("Fire", 0.25f);
    s->InvokeRepeating("Fire", 0.5f, 0.5f);
    s->gameObject()->SetActive(false);
    // At 60 frames a second, 15 frames reach 0.25 s (the single call), 30 reach 0.5 s (first
    // repeat) and 60 reach 1.0 s (second repeat).
    engine.Run(15);
    EXPECT_EQ(s->fired, 1);
    engine.Run(15);
    EXPECT_EQ(s->fired, 2);
    engine.Run(30);
    EXPECT_EQ(s->fired, 3);
    EXPECT_TRUE(s->IsInvoking("Fire"));
    s->CancelInvoke("Fire");
    engine.Run(60);
    EXPECT_EQ(s->fired, 3);
}

TEST_F(RoutineTest, DelayedCallsDieWithTheirComponent) {
    Stepper* survivor = GameObject::Create("survivor")->AddComponent<Stepper>();
    // The static count carries over from earlier tests in the same process, so it starts again
    // here.
    Stepper::firedByAll = 0;
    s->Invoke("Fire", 0.1f);
    survivor->Invoke("Fire", 0.1f);
    engine.Destroy(s);
    engine.Run(20);
    EXPECT_EQ(survivor->fired, 1);
    EXPECT_EQ(Stepper::firedByAll, 1);
}

}  // namespace
}  // namespace df::test

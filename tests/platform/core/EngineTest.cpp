/*
 * Pins down the order in which the engine calls components and the moment at which objects appear,
 * change and vanish. Most tests build a few objects, step the engine and compare the shared
 * Calls() list, which Recorder and the two Late classes write to. Activation, enabling and cloning
 * act inside the call itself, while Start, the per-frame steps and destruction wait for Step. The
 * frame counts assume 60 frames to a second of game time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace df::test {
DF_REGISTER_COMPONENT(Recorder);

namespace {

using ::testing::ElementsAre;

// The priority comes from Reflect and applies to the class. LateB declares none and runs before
// this one's 10, so larger numbers run later.
class LateA : public Component {
  public:
    void LateUpdate() override { Calls().push_back("A"); }
    static void Reflect(Reflector<LateA>& r) { r.LateUpdatePriority(10); }
};
class LateB : public Component {
  public:
    void LateUpdate() override { Calls().push_back("B"); }
};
class PhysicsCounter : public Component {
  public:
    int steps = 0;
    int frames = 0;
    void FixedUpdate() override { ++steps; }
    void Update() override { ++frames; }
};

class EngineTest : public ::testing::Test {
  protected:
    // The list is shared by the whole process, so entries from an earlier test would otherwise
    // break the exact comparisons.
    void SetUp() override { Calls().clear(); }
    Engine engine;
};

TEST_F(EngineTest, ActivationRunsAwakeAndOnEnableAtOnceAndStartBeforeTheFirstUpdate) {
    GameObject* a = GameObject::Create("a");
    // Awake and OnEnable have already run when the flag is set, since AddComponent triggers them
    // on an active object. The flag therefore affects just the later frame steps.
    a->AddComponent<Recorder>()->recordSteps = true;
    EXPECT_THAT(Calls(), ElementsAre("a.Awake", "a.OnEnable"));
    engine.Step();
    EXPECT_THAT(Calls(),
                ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(EngineTest, AnInactiveObjectIsCreatedOnlyWhenFirstActivated) {
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);
    a->AddComponent<Recorder>();
    engine.Run(3);
    EXPECT_TRUE(Calls().empty());
    // Awake and OnEnable run here, and Start follows in the next step. Update runs too but is not
    // listed, because recordSteps is off.
    a->SetActive(true);
    engine.Step();
    EXPECT_THAT(Calls(), ElementsAre("a.Awake", "a.OnEnable", "a.Start"));
}

TEST_F(EngineTest, ReactivationRepeatsOnEnableButNeverStart) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    engine.Step();
    a->SetActive(false);
    a->SetActive(true);
    a->SetActive(true);  // activating an active object does nothing
    engine.Step();
    EXPECT_THAT(Calls(),
                ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable"));
}

TEST_F(EngineTest, DisabledComponentGetsNoStartUntilEnabled) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    // Adding and disabling the component has already logged Awake, OnEnable and OnDisable;
    // dropping those leaves the list to show what the idle frames add.
    Calls().clear();
    engine.Run(2);
    EXPECT_TRUE(Calls().empty());
    r->SetEnabled(true);
    engine.Step();
    EXPECT_THAT(Calls(), ElementsAre("a.OnEnable", "a.Start"));
}

TEST_F(EngineTest, DeactivatingAParentDisablesTheWholeSubtree) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Recorder>();
    // The child's own flag stays true, which is why activating the parent again is enough to bring
    // the child back.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"));
}

TEST_F(EngineTest, LateStepsRunByClassPriorityThenCreationOrder) {
    GameObject::Create("x")->AddComponent<LateA>();
    GameObject::Create("y")->AddComponent<LateB>();
    GameObject::Create("z")->AddComponent<LateA>();
    engine.Step();
    // The first A was created before B, yet B comes first: priority is compared before creation
    // order.
    EXPECT_THAT(Calls(), ElementsAre("B", "A", "A"));
}

TEST_F(EngineTest, PhysicsStepsRunAtFiftyHertzAndStopAtTimeScaleZero) {
    auto* c = GameObject::Create("c")->AddComponent<PhysicsCounter>();
    engine.Run(60);
    EXPECT_EQ(c->frames, 60);
    // Sixty frames make one second, which holds 50 steps of 0.02 seconds, so some frames run no
    // physics step.
    EXPECT_EQ(c->steps, 50);
    engine.SetTimeScale(0);
    engine.Run(30);
    EXPECT_EQ(c->frames, 90);  // per-frame steps still run
    EXPECT_EQ(c->steps, 50);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadAsGone) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    Ref<Recorder> handle(r);
    Ref<GameObject> objectHandle(a);
    engine.Step();
    engine.Destroy(a);
    // Destroy only marks the object, so the handle still reads as alive until the next Step ends.
    // After that step the raw pointers a and r must not be used; the Ref handles can still be
    // tested.
    EXPECT_TRUE(handle);
    EXPECT_TRUE(a->isDestroying());
    EXPECT_EQ(GameObject::Find("a"), nullptr);  // finds skip it at once
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    engine.Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
    EXPECT_THAT(Calls(),
                ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(EngineTest, DestroyWithADelayWaitsScaledTime) {
    Ref<GameObject> a(GameObject::Create("a"));
    engine.Destroy(a.get(), 0.5f);
    // 29 frames are about 0.483 seconds and 31 about 0.517, on either side of the 0.5 second
    // delay. Frame 30 falls on the limit itself, where rounding could decide either way, so it is
    // not checked.
    engine.Run(29);
    EXPECT_TRUE(a);
    engine.Run(2);
    EXPECT_FALSE(a);
}

TEST_F(EngineTest, CloneRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    GameObject* outside = GameObject::Create("outside");
    auto templ = GameObject::CreateTemplate("t");
    auto childT = GameObject::CreateTemplate("child");
    // The raw pointer is taken before the move, because childT gives up ownership to the parent
    // template.
    GameObject* child = childT.get();
    templ->AdoptTemplateChild(std::move(childT));
    auto* rootRec = templ->AddComponent<Recorder>();
    auto* childRec = child->AddComponent<Recorder>();
    // Two references point into the template and must be redirected to the copy, one as an object
    // and one as a component. The list mixes an outside object with an inside one, so each entry
    // has to be decided separately.
    rootRec->other = child;
    rootRec->peer = childRec;
    rootRec->list = {Ref<GameObject>(outside), Ref<GameObject>(child)};
    rootRec->number = 7;

    GameObject* copy = engine.Instantiate(*templ, Vector3(3, 4, 0), Quaternion::identity());
    auto* rec = copy->GetComponent<Recorder>();
    GameObject* copiedChild = copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(rec->number, 7);
    EXPECT_EQ(rec->other.get(), copiedChild);
    EXPECT_EQ(rec->peer.get(), copiedChild->GetComponent<Recorder>());
    EXPECT_EQ(rec->list[0].get(), outside);
    EXPECT_EQ(rec->list[1].get(), copiedChild);
    EXPECT_EQ(copy->transform().position(), Vector3(3, 4, 0));
    // Awake and OnEnable ran inside the call; Start waits for the frame.
    EXPECT_THAT(Calls(), ElementsAre("t.Awake", "t.OnEnable", "child.Awake", "child.OnEnable"));
    engine.Step();
    EXPECT_THAT(Calls(), ::testing::Contains("t.Start"));
}

TEST_F(EngineTest, MessagesReachEveryComponentOfAnActiveObjectOnly) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    a->AddComponent<Recorder>()->SetEnabled(false);
    Calls().clear();
    a->SendMessage("Ping");
    a->SendMessage("NoSuchOperation");
    // Two entries show that the disabled component receives the message as well, and that an
    // unknown operation is ignored without an error.
    EXPECT_THAT(Calls(), ElementsAre("a.Ping", "a.Ping"));
    a->SetActive(false);
    Calls().clear();
    a->SendMessage("Ping");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EngineTest, LookupsFollowComponentAndHierarchyOrder) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    c->transform().SetParent(&p->transform());
    auto* first = p->AddComponent<Recorder>();
    p->AddComponent<Recorder>();
    auto* inChild = c->AddComponent<Recorder>();
    EXPECT_EQ(p->GetComponent<Recorder>(), first);
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(), first);
    EXPECT_EQ(p->GetComponentsInChildren<Recorder>().size(), 3u);
    c->SetActive(false);
    // The inactive child drops out of the default search, leaving the parent's two. Passing true
    // brings it back, last because children follow their parent; the engine-wide search skips it
    // too.
    EXPECT_EQ(p->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(p->GetComponentsInChildren<Recorder>(true).back(), inChild);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 2u);
}

}  // namespace
}  // namespace df::test

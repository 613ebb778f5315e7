/*
 * Tests which contact callbacks colliders send, to whom, in what order and on which physics step.
 * Objects carry recorders that append to one shared event list, which the fixture empties before
 * each test; a test then steps the engine and compares the list with the expected text. Trigger
 * tests cover entering, staying, leaving by various routes and callbacks that remove other objects
 * during delivery. Collision tests cover a falling body, the contact data it gets and ignored
 * layers. Step numbers in the text count from the start of the fixture's own engine.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace df::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Moves its object along x by a fixed amount every physics step.
class StepMover : public Component {
  public:
    float stepX = 0;
    // Runs once per physics step, not per frame, so the position after step k depends on k alone.
    // World space keeps the motion along x even for a turned object.
    void FixedUpdate() override { transform()->Translate({stepX, 0, 0}, Space::World); }
};

enum class Motion { Transform, KinematicBody, DynamicBody };

struct MotionCase {
    std::string name;
    Motion motion;
};

void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerSequenceTest : public PhysicsTest, public ::testing::WithParamInterface<MotionCase> {};

// A box crossing a static trigger area: one enter, a stay on every physics step it overlaps
// (the step of the enter included) and one exit, on both sides, however the box moves.
TEST_P(TriggerSequenceTest, EnterStayEveryStepThenExit) {
    constexpr float kStep = 0.5f;  // per physics step
    Box("Zone", {0, 0}, {2, 2}, true)->gameObject()->AddComponent<ContactLog>();
    // Starting at -3.2 keeps the box clear of the touching distance of 1.5: it is at -1.7 on step
    // 3, -1.2 on step 4, 1.3 on step 9 and 1.8 on step 10. Small rounding errors cannot move an
    // event to another step.
    BoxCollider2D* box = Box("Box", {-3.2f, 0});
    box->gameObject()->AddComponent<ContactLog>();
    switch (GetParam().motion) {
        case Motion::Transform:
            box->gameObject()->AddComponent<StepMover>()->stepX = kStep;
            break;
        case Motion::KinematicBody:
        case Motion::DynamicBody: {
            auto* body = box->gameObject()->AddComponent<Rigidbody2D>();
            body->SetBodyType(GetParam().motion == Motion::KinematicBody
                                  ? RigidbodyType2D::Kinematic
                                  : RigidbodyType2D::Dynamic);
            body->SetGravityScale(0);
            // Velocity is per second, so dividing by the step length makes a body cover the same
            // 0.5 per step as the transform case. Gravity is off to keep it on the line y = 0.
            body->SetVelocity({kStep / Engine::kPhysicsStep, 0});
            break;
        }
    }
    RunPhysicsSteps(12);

    // x after step k is -3.2 + 0.5 k: it overlaps the area (|x| <= 1.5) on steps 4 to 9.
    std::vector<std::string> expected = {"4:Zone.Enter(Box)", "4:Box.Enter(Zone)"};
    // The order is part of the check: both sides get the enter before either gets a stay, and the
    // zone hears each event first.
    for (int k = 4; k <= 9; ++k) {
        expected.push_back(std::to_string(k) + ":Zone.Stay(Box)");
        expected.push_back(std::to_string(k) + ":Box.Stay(Zone)");
    }
    expected.push_back("10:Zone.Exit(Box)");
    expected.push_back("10:Box.Exit(Zone)");
    EXPECT_THAT(ContactEvents(), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Motions, TriggerSequenceTest,
                         ::testing::Values(MotionCase{"MovedByTransform", Motion::Transform},
                                           MotionCase{"KinematicBody", Motion::KinematicBody},
                                           MotionCase{"DynamicBody", Motion::DynamicBody}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

struct LeaveCase {
    std::string name;
    // Makes the contact end. The engine is passed in because destroying an object goes through it.
    std::function<void(Engine&, BoxCollider2D& zone, BoxCollider2D& box)> leave;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerExitOnLeaveTest : public PhysicsTest,
                               public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerExitOnLeaveTest, SendsOneExitToBothSides) {
    BoxCollider2D* zone = Box("Zone", {0, 0}, {2, 2}, true);
    zone->gameObject()->AddComponent<ContactLog>();
    BoxCollider2D* box = BodyBox("Box", {0, 0});
    box->gameObject()->AddComponent<ContactLog>();
    // One step starts the contact; clearing the list drops that enter and stay, so only what
    // follows the leave is judged.
    RunPhysicsSteps(1);
    ContactEvents().clear();

    GetParam().leave(engine, *zone, *box);
    // A whole frame lets a pending destroy take effect. The three physics steps after it would
    // reveal a second exit or a stay sent too late.
    engine.Step();
    RunPhysicsSteps(3);

    // A destroy waits for the end of the frame, so stays may come first; the exits end it.
    const std::vector<std::string>& events = ContactEvents();
    ASSERT_GE(events.size(), 2u);
    // The step number is left open because the routes end the contact at different moments.
    EXPECT_THAT(events[events.size() - 2], ::testing::EndsWith("Zone.Exit(Box)"));
    EXPECT_THAT(events[events.size() - 1], ::testing::EndsWith("Box.Exit(Zone)"));
    // Written as i + 2 < size so that the unsigned count is never subtracted from. Anything before
    // the two exits has to be a stay, which rules out a new enter or a solid collision.
    for (size_t i = 0; i + 2 < events.size(); ++i) {
        EXPECT_THAT(events[i], ::testing::HasSubstr(".Stay("));
    }
}

// The contact is broken from either side: by the box, by the zone, or by distance. In each case
// both sides must hear the exit, even the object that was just deactivated or is being destroyed.
INSTANTIATE_TEST_SUITE_P(
    Leaves, TriggerExitOnLeaveTest,
    ::testing::Values(
        LeaveCase{"ColliderDisabled",
                  [](Engine&, BoxCollider2D&, BoxCollider2D& box) { box.SetEnabled(false); }},
        LeaveCase{"ObjectDestroyed", [](Engine& e, BoxCollider2D&,
                                        BoxCollider2D& box) { e.Destroy(box.gameObject()); }},
        LeaveCase{"ObjectDeactivated",
                  [](Engine&, BoxCollider2D&, BoxCollider2D& box) {
                      box.gameObject()->SetActive(false);
                  }},
        LeaveCase{"TriggerDisabled",
                  [](Engine&, BoxCollider2D& zone, BoxCollider2D&) { zone.SetEnabled(false); }},
        LeaveCase{"TriggerTurnedSolid",
                  [](Engine&, BoxCollider2D& zone, BoxCollider2D&) { zone.SetIsTrigger(false); }},
        LeaveCase{"MovedAway",
                  [](Engine&, BoxCollider2D&, BoxCollider2D& box) {
                      box.transform()->SetPosition({10, 0, 0});
                  }}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(PhysicsTest, ExitOnDisableIsSentAtOnce) {
    Box("Zone", {0, 0}, {2, 2}, true)->gameObject()->AddComponent<ContactLog>();
    BoxCollider2D* box = BodyBox("Box", {0, 0});
    RunPhysicsSteps(1);
    ContactEvents().clear();
    // No step follows, so the exit has to be sent from within this call.
    box->SetEnabled(false);
    EXPECT_THAT(ContactEvents(), ElementsAre(::testing::EndsWith("Zone.Exit(Box)")));
}

TEST_F(PhysicsTest, TeleportingIntoAnAreaGivesOneEnter) {
    Box("Zone", {0, 0}, {2, 2}, true)->gameObject()->AddComponent<ContactLog>();
    BoxCollider2D* box = Box("Box", {50, 0});
    RunPhysicsSteps(2);
    // Two steps have already run, so the first step to see the box inside is number 3. The next
    // jump comes after step 5, which puts the exit on step 6, and step 7 must add nothing.
    box->transform()->SetPosition({0.3f, 0, 0});
    RunPhysicsSteps(3);
    box->transform()->SetPosition({-50, 0, 0});
    RunPhysicsSteps(2);
    EXPECT_THAT(ContactEvents(),
                ElementsAre("3:Zone.Enter(Box)", "3:Zone.Stay(Box)", "4:Zone.Stay(Box)",
                            "5:Zone.Stay(Box)", "6:Zone.Exit(Box)"));
}

TEST_F(PhysicsTest, DisabledComponentsStillHearContacts) {
    Box("Zone", {0, 0}, {2, 2}, true);
    BoxCollider2D* box = BodyBox("Box", {0, 0});
    // Switching the recorder off does not stop contact callbacks; it still has to log both events.
    box->gameObject()->AddComponent<ContactLog>()->SetEnabled(false);
    RunPhysicsSteps(1);
    EXPECT_THAT(ContactEvents(), ElementsAre("1:Box.Enter(Zone)", "1:Box.Stay(Zone)"));
}

TEST_F(PhysicsTest, TwoCollidersOfOneObjectGiveTwoEnters) {
    // Both of the hero's colliders share one object name, so the class name is needed to tell
    // their events apart.
    Box("Zone", {0, 0}, {2, 2}, true)->gameObject()->AddComponent<ContactLog>()->tagCollider = true;
    GameObject* hero = Make("Hero", {0.5f, 0});
    hero->AddComponent<BoxCollider2D>();
    hero->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    hero->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    RunPhysicsSteps(1);
    // Contacts are counted per collider pair, not per object. The enter and stay of the box pair
    // come together, before those of the circle, which was added later.
    EXPECT_THAT(
        ContactEvents(),
        ElementsAre("1:Zone.Enter(Hero/BoxCollider2D)", "1:Zone.Stay(Hero/BoxCollider2D)",
                    "1:Zone.Enter(Hero/CircleCollider2D)", "1:Zone.Stay(Hero/CircleCollider2D)"));
}

TEST_F(PhysicsTest, TwoStaticCollidersWithoutTriggerHaveNoContact) {
    Box("A", {0, 0})->gameObject()->AddComponent<ContactLog>();
    // The unit boxes overlap from x 0 to 0.5, so the silence comes from the kind of pair and not
    // from a gap.
    Box("B", {0.5f, 0})->gameObject()->AddComponent<ContactLog>();
    RunPhysicsSteps(2);
    EXPECT_THAT(ContactEvents(), IsEmpty());
}

// Deactivates or destroys objects from inside trigger callbacks.
class Saboteur : public Component {
  public:
    std::vector<GameObject*> deactivate;
    std::vector<GameObject*> destroy;
    // Acts on the first enter only. The lists are emptied at the end so that a later enter cannot
    // use pointers to objects destroyed here.
    void OnTriggerEnter2D(Collider2D*) override {
        for (GameObject* o : deactivate) {
            o->SetActive(false);
        }
        for (GameObject* o : destroy) {
            Engine::Current().DestroyImmediate(o);
        }
        deactivate.clear();
        destroy.clear();
    }
};

TEST_F(PhysicsTest, CallbacksThatDeactivateAndDestroyDoNotBreakThePass) {
    BoxCollider2D* zone = Box("Zone", {0, 0}, {4, 4}, true);
    zone->gameObject()->AddComponent<ContactLog>();
    // All three boxes lie inside the 4 by 4 zone, so their contacts begin in the same step. A is
    // made first and its enter is delivered first, which lets its callback remove B and C while
    // theirs are still waiting.
    GameObject* a = BodyBox("A", {-1, 0})->gameObject();
    GameObject* b = BodyBox("B", {0, 0})->gameObject();
    GameObject* c = BodyBox("C", {1, 0})->gameObject();
    b->AddComponent<ContactLog>();
    c->AddComponent<ContactLog>();
    auto* saboteur = a->AddComponent<Saboteur>();
    saboteur->deactivate = {b};
    saboteur->destroy = {c};
    RunPhysicsSteps(2);
    // A's enter took B and C out before their own enters were sent: they hear nothing, and
    // nothing reaches the destroyed one.
    EXPECT_THAT(ContactEvents(),
                ElementsAre("1:Zone.Enter(A)", "1:Zone.Stay(A)", "2:Zone.Stay(A)"));
}

TEST_F(PhysicsTest, DynamicBodyLandingReportsOneCollisionEnterToBothSides) {
    BoxCollider2D* ground = Box("Ground", {0, 0}, {10, 1});
    ground->gameObject()->AddComponent<ContactLog>();
    // The crate's underside starts at 2.5 and the ground's top is at 0.5, so it falls 2 units and
    // then rests there for the remaining time.
    BoxCollider2D* crate = Box("Crate", {0, 3});
    auto* crateLog = crate->gameObject()->AddComponent<ContactLog>();
    crate->gameObject()->AddComponent<Rigidbody2D>();
    RunSeconds(2);

    // Exactly one event for each side: resting on the ground must not send the enter again.
    EXPECT_THAT(ContactEvents(), ElementsAre(::testing::EndsWith("Ground.Collision(Crate)"),
                                             ::testing::EndsWith("Crate.Collision(Ground)")));
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const Collision2D& hit = crateLog->collisions[0];
    // As seen by the receiver, `collider` is the other party and `otherCollider` its own. The
    // ground has no body, so `rigidbody` is null.
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.otherCollider, crate);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NE(hit.otherRigidbody, nullptr);
    ASSERT_GE(hit.contactCount(), 1);
    // The normal points from the ground towards the crate that receives the event.
    EXPECT_TRUE(Near(hit.contacts[0].normal, {0, 1}, 1e-4f));
    EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.05f);
    // The ground is still and the crate was falling: the ground comes up at the crate.
    EXPECT_GT(hit.relativeVelocity.y, 1.0f);
}

// Takes the other object out as soon as a solid contact begins.
class Crusher : public Component {
  public:
    // In the collision data, `gameObject()` is the other object, so the crate is switched off and
    // not the ground.
    void OnCollisionEnter2D(const Collision2D& c) override { c.gameObject()->SetActive(false); }
};

TEST_F(PhysicsTest, CollisionCallbackMayDeactivateTheOtherObject) {
    BoxCollider2D* ground = Box("Ground", {0, 0}, {10, 1});
    ground->gameObject()->AddComponent<Crusher>();
    BoxCollider2D* crate = Box("Crate", {0, 2});
    crate->gameObject()->AddComponent<ContactLog>();
    crate->gameObject()->AddComponent<Rigidbody2D>();
    RunSeconds(1);
    // Delivered after the step, so Box2D was not in the middle of anything; the crate went
    // away before its own side of the contact was due and hears nothing.
    EXPECT_FALSE(crate->gameObject()->activeSelf());
    EXPECT_THAT(ContactEvents(), IsEmpty());
    // The ray passes where the crate came down, so reaching the ground shows that the inactive
    // crate has also left the queries.
    EXPECT_EQ(Physics2D::Raycast({0, 5}, Vector2::down(), 10).collider, ground);
}

TEST_F(PhysicsTest, IgnoredLayerPairFallsThroughButTriggersStillSeeIt) {
    const int itemLayer = LayerMask::NameToLayer("Item");
    const int groundLayer = LayerMask::NameToLayer("Ground");
    Physics2D::IgnoreLayerCollision(itemLayer, groundLayer);
    // Set as (item, ground) and read back as (ground, item): the order of the pair does not
    // matter.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(groundLayer, itemLayer));
    Box("Ground", {0, 0}, {10, 1})->gameObject()->SetLayer(groundLayer);
    // The sensor has the same place, size and layer as the ground and differs only in being a
    // trigger, so the ignored pair must affect solid contact alone.
    BoxCollider2D* sensor = Box("Sensor", {0, 0}, {10, 1}, true);
    sensor->gameObject()->SetLayer(groundLayer);
    sensor->gameObject()->AddComponent<ContactLog>();
    BoxCollider2D* item = Box("Item", {0, 2});
    item->gameObject()->SetLayer(itemLayer);
    item->gameObject()->AddComponent<Rigidbody2D>();
    RunSeconds(2);
    // The item started at y 2; being below -5 means the ground never held it.
    EXPECT_LT(item->transform()->position().y, -5);
    EXPECT_THAT(ContactEvents(), ::testing::Contains(::testing::EndsWith("Sensor.Enter(Item)")));
}

}  // namespace
}  // namespace df::test

/*
 * Checks how rigid bodies, colliders and spring joints work together under the engine's fixed
 * physics steps. Tests build objects with helpers, add bodies or joints, run a number of steps or
 * seconds, then compare transforms, velocities and queries with hand-worked values; fifty steps
 * make one second. Gravity is global to Physics2D, and several tests set it to zero to see forces
 * or springs alone. One parameterised test repeats the same scene for several ways of losing a
 * platform, and the last ones cover cloning and a second body.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "PhysicsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"

namespace df::test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, GravityIsReadableAndSettable) {
    EXPECT_TRUE(Near(Physics2D::gravity(), {0, -9.81f}, 1e-6f));
    Physics2D::SetGravity({0, -20});
    EXPECT_TRUE(Near(Physics2D::gravity(), {0, -20}, 1e-6f));
}

TEST_F(BodyTest, DynamicBodyFallsAndItsTransformFollows) {
    GameObject* crate = Box("Crate", {0, 10})->gameObject();
    auto* body = crate->AddComponent<Rigidbody2D>();
    // Updating velocity before position, 50 steps of 0.02 s fall 9.81 * 0.0004 * 1275 = 5.003,
    // which is 0.098 past the exact value and within the 0.15 allowed.
    RunPhysicsSteps(50);  // one second
    // Free fall from rest for one second under the default gravity (the solver integrates
    // velocity first, so it runs a little ahead of the exact 4.905).
    EXPECT_NEAR(crate->transform().position().y, 10 - 4.905f, 0.15f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
    // Exact equality, because the transform must carry the body's own position rather than a
    // second calculation of it.
    EXPECT_EQ(crate->transform().position().y, body->position().y);
}

// Switching kind must not lose the velocity: kinematic and dynamic both keep it, and static clears
// it.
TEST_F(BodyTest, KinematicKeepsItsVelocityAcrossKindSwitches) {
    GameObject* o = Box("Mover", {0, 0})->gameObject();
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetVelocity({3, 0});
    body->SetIsKinematic(true);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(Near(body->velocity(), {3, 0}, 0));
    RunPhysicsSteps(50);
    // Gravity does not pull a kinematic body; it goes on at its own speed.
    EXPECT_TRUE(Near(body->velocity(), {3, 0}, 0));
    EXPECT_TRUE(Near(o->transform().position(), {3, 0}, 1e-3f));
    body->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_TRUE(Near(body->velocity(), {3, 0}, 0));
    body->SetBodyType(RigidbodyType2D::Static);
    EXPECT_TRUE(Near(body->velocity(), {0, 0}, 0));
}

// An impulse changes the velocity at once, 4 / 2 = 2, while a force waits for the next step.
TEST_F(BodyTest, ForcesAndImpulsesFollowTheMass) {
    Physics2D::SetGravity({0, 0});
    auto* body = Box("Puck", {0, 0})->gameObject()->AddComponent<Rigidbody2D>();
    body->SetMass(2);
    body->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_TRUE(Near(body->velocity(), {2, 0}, 1e-5f));
    body->AddForce({100, 0});  // over one step: Δv = F / m · Δt
    RunPhysicsSteps(1);
    // 100 / 2 * 0.02 = 1, which takes the speed from 2 to 3.
    EXPECT_TRUE(Near(body->velocity(), {2 + 100.0f / 2 * Engine::kPhysicsStep, 0}, 1e-4f));
    RunPhysicsSteps(1);
    EXPECT_TRUE(Near(body->velocity(), {3, 0}, 1e-4f));  // a force lasts one step only
}

TEST_F(BodyTest, TorqueTurnsTheTransformUnlessRotationIsFrozen) {
    Physics2D::SetGravity({0, 0});
    GameObject* spinner = Box("Spinner", {0, 0})->gameObject();
    auto* body = spinner->AddComponent<Rigidbody2D>();
    // Drag would slow the spin; without it, 90 degrees a second for one second makes a quarter
    // turn.
    body->SetAngularDrag(0);
    body->SetAngularVelocity(90);
    RunPhysicsSteps(50);
    EXPECT_NEAR(spinner->transform().eulerAngles().z, 90, 0.5f);
    // Freezing must stop the spin already under way as well as ignore the torque: at 90 degrees a
    // second, ten more steps would add 18 degrees.
    body->SetFreezeRotation(true);
    body->AddTorque(50, ForceMode2D::Impulse);
    RunPhysicsSteps(10);
    EXPECT_NEAR(spinner->transform().eulerAngles().z, 90, 0.5f);
}

TEST_F(BodyTest, FacingTurnSurvivesTheWriteBack) {
    // A body turned round to face left keeps that facing and its mirrored shape while it falls.
    BoxCollider2D* box = Box("Facing", {0, 5});
    // The offset makes the facing visible in physics: half a turn about y mirrors the centre from
    // x = 1 to -1, and the left face of the 1-wide box then lies at -1.5.
    box->SetOffset({1, 0});
    box->transform()->SetEulerAngles({0, 180, 0});
    box->gameObject()->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    RunPhysicsSteps(20);
    EXPECT_NEAR(box->transform()->eulerAngles().y, 180, 1e-3f);
    EXPECT_NEAR(box->bounds().center().x, -1, 1e-4f);
    const RaycastHit2D hit =
        Physics2D::Raycast({-5, box->bounds().center().y}, Vector2::right(), 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, -1.5f, 1e-3f);
}

TEST_F(BodyTest, BodyOnAnAncestorCarriesTheCollidersBelow) {
    GameObject* parent = Make("Parent", {0, 10});
    auto* body = parent->AddComponent<Rigidbody2D>();
    BoxCollider2D* child = Box("Child", {2, 10});
    // Reparenting keeps the child's world position, so it stays at x = 2, where the later ray
    // looks for it.
    child->transform()->SetParent(&parent->transform());
    EXPECT_EQ(child->attachedRigidbody(), body);
    RunPhysicsSteps(50);
    const float y = parent->transform().position().y;
    EXPECT_LT(y, 6);
    const RaycastHit2D hit = Physics2D::Raycast({2, 20}, Vector2::down(), 30);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, child);
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

TEST_F(BodyTest, AddingABodyLaterRehomesTheObjectsColliders) {
    BoxCollider2D* box = Box("Item", {0, 10});
    GameObject* o = box->gameObject();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    RunPhysicsSteps(5);
    EXPECT_EQ(o->transform().position().y, 10);
    auto* body = o->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), body);
    // Half a second of falling covers about 0.5 * 9.81 * 0.25 = 1.2 units, enough to pass below 9.
    RunPhysicsSteps(25);
    EXPECT_LT(o->transform().position().y, 9);
    // Without the body the collider is static again, where the body left it.
    body->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    const float y = o->transform().position().y;
    RunPhysicsSteps(5);
    EXPECT_EQ(o->transform().position().y, y);
    // Disabling the body must not take the collider out of the world, so the point query still
    // finds it.
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), box);
}

// One way of taking the platform away; the name also becomes the suffix of the test's name.
struct PlatformLoss {
    std::string name;
    std::function<void(BoxCollider2D&)> remove;
};

void PrintTo(const PlatformLoss& c, std::ostream* os) {
    *os << c.name;
}

class RestingBodyTest : public PhysicsTest, public ::testing::WithParamInterface<PlatformLoss> {};

// A body at rest falls asleep; taking its support away must wake it.
TEST_P(RestingBodyTest, FallsWhenItsPlatformGoesAway) {
    BoxCollider2D* platform = Box("Platform", {0, 0}, {4, 1});
    // The crate rests off the platform's centre, over x from 1 to 2, so that the shrunk platform
    // is no longer under it. It starts 0.1 above the top face and drops onto it.
    BoxCollider2D* crate = Box("Crate", {1.5f, 1.1f});
    auto* body = crate->gameObject()->AddComponent<Rigidbody2D>();
    RunSeconds(2);
    // Without a sleeping body the test would not show that the loss wakes it.
    ASSERT_FALSE(body->IsAwake());
    GetParam().remove(*platform);
    RunSeconds(1);
    // Free fall for a second covers about 4.9 units from y = 1, so -1 is well passed; a crate that
    // slept on would still be at 1.
    EXPECT_LT(crate->transform()->position().y, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, RestingBodyTest,
    ::testing::Values(
        PlatformLoss{"Disabled", [](BoxCollider2D& p) { p.SetEnabled(false); }},
        PlatformLoss{"Deactivated", [](BoxCollider2D& p) { p.gameObject()->SetActive(false); }},
        PlatformLoss{"MovedAway",
                     [](BoxCollider2D& p) {
                         p.transform()->SetPosition({20, 0, 0});
                     }},
        PlatformLoss{"TurnedIntoATrigger", [](BoxCollider2D& p) { p.SetIsTrigger(true); }},
        PlatformLoss{"Shrunk",
                     [](BoxCollider2D& p) {
                         // It now spans only -0.05 to 0.05, well short of the crate's left side at
                         // x = 1.
                         p.SetSize({0.1f, 0.1f});
                     }}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(BodyTest, OpenEdgeHoldsBodiesOnBothSides) {
    Make("Ledge", {0, 0})->AddComponent<EdgeCollider2D>()->SetPoints({{-2, 0}, {0, 0}, {2, 0}});
    BoxCollider2D* above = Box("Above", {0, 2});
    above->gameObject()->AddComponent<Rigidbody2D>();
    BoxCollider2D* below = Box("Below", {0, -2});
    below->gameObject()->AddComponent<Rigidbody2D>()->SetGravityScale(-1);
    RunSeconds(2);
    EXPECT_NEAR(above->bounds().yMin(), 0, 0.02f);
    EXPECT_NEAR(below->bounds().yMax(), 0, 0.02f);
}

TEST_F(BodyTest, SpringPullsTowardsItsAnchorAndGoesSlackWhenDisabled) {
    Physics2D::SetGravity({0, 0});
    GameObject* ball = Circle("Ball", {5, 0}, 0.25f)->gameObject();
    auto* body = ball->AddComponent<Rigidbody2D>();
    auto* spring = ball->AddComponent<SpringJoint2D>();
    spring->SetConnectedAnchor({0, 0});
    // The spring measures its length when it attaches, so setting 1 here replaces that 5.
    spring->SetDistance(1);
    spring->SetFrequency(2);
    spring->SetDampingRatio(1);
    ASSERT_TRUE(spring->isAttached());
    RunSeconds(3);
    EXPECT_NEAR(ball->transform().position().magnitude(), 1, 0.05f);

    spring->SetEnabled(false);
    EXPECT_FALSE(spring->isAttached());
    body->SetVelocity({5, 0});
    RunSeconds(1);
    // From about x = 1, a second at speed 5 with nothing pulling leads to about 6.
    EXPECT_GT(ball->transform().position().x, 5.5f);
    EXPECT_NEAR(body->velocity().x, 5, 1e-3f);

    // Enabling it again must attach it with the same length of 1, not one measured from where the
    // ball has drifted to.
    spring->SetEnabled(true);
    RunSeconds(4);
    EXPECT_NEAR(ball->transform().position().magnitude(), 1, 0.1f);
}

TEST_F(BodyTest, SpringWaitsForItsBody) {
    GameObject* ball = Circle("Ball", {3, 0}, 0.25f)->gameObject();
    auto* spring = ball->AddComponent<SpringJoint2D>();
    EXPECT_FALSE(spring->isAttached());
    ball->AddComponent<Rigidbody2D>();
    EXPECT_TRUE(spring->isAttached());
    // With no connected body the other end is the world origin, so the length is 3.
    EXPECT_NEAR(spring->distance(), 3, 1e-5f);  // measured on attaching
}

TEST_F(BodyTest, SpringBetweenBodiesGoesSlackWhenTheOtherBodyIsDestroyed) {
    Physics2D::SetGravity({0, 0});
    GameObject* post = Circle("Post", {0, 0}, 0.25f)->gameObject();
    post->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* ball = Circle("Ball", {3, 0}, 0.25f)->gameObject();
    auto* body = ball->AddComponent<Rigidbody2D>();
    auto* spring = ball->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(post->GetComponent<Rigidbody2D>());
    // The ball is at 3 and the spring wants 1, so a spring still pulling after the post is gone
    // would move it.
    spring->SetDistance(1);
    ASSERT_TRUE(spring->isAttached());
    engine.Destroy(post);
    engine.Step();
    EXPECT_FALSE(spring->isAttached());
    // Another body appearing must not hang the ball from the world instead.
    Circle("Other", {10, 10}, 0.25f)->gameObject()->AddComponent<Rigidbody2D>();
    EXPECT_FALSE(spring->isAttached());
    // Any speed already gained is cleared, so that movement can only come from the spring.
    body->SetVelocity({0, 0});
    const Vector3 before = ball->transform().position();
    RunSeconds(1);
    EXPECT_TRUE(Near(ball->transform().position(), before, 1e-4f));
}

TEST_F(BodyTest, FlattenedScaleRemovesTheShapeWithoutHarm) {
    BoxCollider2D* box = Box("Bar", {0, 0});
    // Without gravity the bar stays on the line y = 0 that the rays follow.
    box->gameObject()->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    box->transform()->SetLocalScale({1, 0, 1});
    RunPhysicsSteps(2);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, Vector2::right(), 10));
    box->transform()->SetLocalScale({1, 1, 0});  // depth scale 0 leaves the x-y shape alone
    // The shape is back at once, with no step between the new scale and the ray.
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, Vector2::right(), 10));
    box->transform()->SetLocalScale({0, 0, 0});
    RunPhysicsSteps(2);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, Vector2::right(), 10));
}

TEST_F(BodyTest, ClonesCarryEveryDesignerField) {
    std::unique_ptr<GameObject> source = GameObject::CreateTemplate("Source");
    auto* box = source->AddComponent<BoxCollider2D>();
    box->SetSize({2, 3});
    box->SetOffset({0.5f, -1});
    box->SetIsTrigger(true);
    box->SetSharedMaterial({0.1f, 0.7f});
    auto* circle = source->AddComponent<CircleCollider2D>();
    circle->SetRadius(1.5f);
    auto* edge = source->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0, 0}, {1, 2}, {3, 2}});
    edge->SetEdgeRadius(0.2f);
    auto* body = source->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetGravityScale(2);
    body->SetMass(3);
    body->SetDrag(0.5f);
    body->SetAngularDrag(0.25f);
    body->SetFreezeRotation(true);
    auto* spring = source->AddComponent<SpringJoint2D>();
    spring->SetAnchor({1, 1});
    spring->SetConnectedAnchor({4, 5});
    spring->SetDistance(2.5f);
    spring->SetFrequency(3);
    spring->SetDampingRatio(0.4f);
    spring->SetEnableCollision(true);

    GameObject* copy = engine.Instantiate(*source);
    const auto* b = copy->GetComponent<BoxCollider2D>();
    EXPECT_EQ(b->size(), Vector2(2, 3));
    EXPECT_EQ(b->offset(), Vector2(0.5f, -1));
    EXPECT_TRUE(b->isTrigger());
    EXPECT_EQ(b->friction(), 0.1f);
    EXPECT_EQ(b->bounciness(), 0.7f);
    EXPECT_EQ(copy->GetComponent<CircleCollider2D>()->radius(), 1.5f);
    EXPECT_EQ(copy->GetComponent<EdgeCollider2D>()->points(), edge->points());
    EXPECT_EQ(copy->GetComponent<EdgeCollider2D>()->edgeRadius(), 0.2f);
    const auto* rb = copy->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->gravityScale(), 2);
    EXPECT_EQ(rb->mass(), 3);
    EXPECT_EQ(rb->drag(), 0.5f);
    EXPECT_EQ(rb->angularDrag(), 0.25f);
    EXPECT_TRUE(rb->freezeRotation());
    const auto* sj = copy->GetComponent<SpringJoint2D>();
    EXPECT_EQ(sj->anchor(), Vector2(1, 1));
    EXPECT_EQ(sj->connectedAnchor(), Vector2(4, 5));
    // From anchor (1, 1) to (4, 5) is 5 units, so 2.5 shows that a set distance is kept and not
    // measured anew when the copy attaches.
    EXPECT_EQ(sj->distance(), 2.5f);
    EXPECT_FALSE(sj->autoConfigureDistance());
    EXPECT_EQ(sj->frequency(), 3);
    EXPECT_EQ(sj->dampingRatio(), 0.4f);
    EXPECT_TRUE(sj->enableCollision());
    // The copy is in the world at once, with its body.
    EXPECT_EQ(b->attachedRigidbody(), rb);
    // The box is a trigger, so this query must find triggers too; the point is the box's offset
    // from a copy placed at the origin.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, -1}), b);
}

TEST_F(BodyTest, SecondBodyOnAnObjectIsIgnoredWithAWarning) {
    // The capture starts before the objects exist so that it sees the warning from adding the
    // second body.
    LogCapture log;
    GameObject* o = Box("Twice", {0, 0})->gameObject();
    auto* first = o->AddComponent<Rigidbody2D>();
    o->AddComponent<Rigidbody2D>();
    const std::vector<std::string> warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Twice\""), std::string::npos);
    EXPECT_EQ(o->GetComponent<BoxCollider2D>()->attachedRigidbody(), first);
}

}  // namespace
}  // namespace df::test

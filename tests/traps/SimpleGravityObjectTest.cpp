/*
 * Drops and slides boxes that move through their own Controller2D instead of a rigidbody. Box sets
 * one up with its feet at the given point, and stepping the engine applies gravity, speed and
 * collisions. The tests read position, velocity and speed to check landing, pressing a pad,
 * turning at a wall and being knocked by a hit.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "common/IStandOnEvent.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "traps/SimpleGravityObject.h"

namespace df::test {
namespace {

// Counts the frames something stands on it.
class PressurePad : public Component, public IStandOnEvent {
  public:
    int presses = 0;
    void StandOnEvent(GameObject*) override { ++presses; }
};

class SimpleGravityObjectTest : public ::testing::Test {
  protected:
    void SetUp() override { TileGround("Ground", -20, 20); }
    SimpleGravityObject* Box(Vector2 feet) {
        GameObject* o = GameObject::Create("Box");
        o->SetLayer(Layer("Platform"));
        o->transform().SetPosition({feet.x, feet.y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({0.8f, 0.8f});
        box->SetOffset({0, 0.4f});
        o->AddComponent<Controller2D>()->collisionMask = LayerMask::GetMask("Ground");
        return o->AddComponent<SimpleGravityObject>();
    }

    Engine engine;
};

TEST_F(SimpleGravityObjectTest, FallsOntoTheGroundAndPressesWhatItRestsOn) {
    // Centre 0.1 plus half of 0.2 puts the pad's top at 0.2, where the box must come to rest.
    GameObject* pad = Solid("Pad", {0, 0.1f}, {2, 0.2f});
    auto* counter = pad->AddComponent<PressurePad>();
    SimpleGravityObject* box = Box({0, 2});
    engine.Run(60);
    EXPECT_NEAR(box->transform()->position().y, 0.2f, 0.02f);
    EXPECT_EQ(box->velocity.y, 0);
    EXPECT_GT(counter->presses, 20);
}

TEST_F(SimpleGravityObjectTest, ABoxSlidingRightTurnsBackAtAWall) {
    Solid("Wall", {3.5f, 1}, {1, 2});
    // The wall's left face is at 3.5 - 0.5 = 3, and half the box is 0.4, so its centre gets no
    // further than 2.6.
    SimpleGravityObject* box = Box({0, 0});
    box->speed = 2;
    float furthest = 0;
    for (int f = 0; f < 180; ++f) {
        engine.Step();
        // The maximum is kept along the way because the box has already turned back by the last
        // frame.
        furthest = std::max(furthest, box->transform()->position().x);
    }
    EXPECT_EQ(box->speed, -2);
    EXPECT_NEAR(furthest, 2.6f, 0.02f);
    EXPECT_LT(box->transform()->position().x, 1);
}

struct KnockCase {
    const char* name;
    float shooterX;
    float expectedVx;
};

class KnockTest : public SimpleGravityObjectTest,
                  public ::testing::WithParamInterface<KnockCase> {};

TEST_P(KnockTest, AHitKnocksTheBoxAwayFromTheShooter) {
    const KnockCase& c = GetParam();
    SimpleGravityObject* box = Box({0, 0});
    GameObject* shooter = GameObject::Create("Shooter");
    shooter->transform().SetPosition({c.shooterX, 0.4f, 0});
    engine.Run(5);
    // The force passed is zero, so the knock of 2 comes from the box itself and its direction from
    // the shooter's position.
    box->TakeDamage(1, {0, 0}, shooter, {0, 0, 0});
    EXPECT_EQ(box->velocity, Vector3(c.expectedVx, 0, 0)) << c.name;
    engine.Run(30);
    // The product is positive when the box moved the way it was knocked: x -0.3 with velocity -2
    // gives 0.6.
    EXPECT_GT(box->transform()->position().x * c.expectedVx, 0.1f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sides, KnockTest,
                         ::testing::Values(KnockCase{"shot from the left", -3, 2},
                                           KnockCase{"shot from the right", 3, -2}));

}  // namespace
}  // namespace df::test

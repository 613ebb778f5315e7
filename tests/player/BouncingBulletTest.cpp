/*
 * Launches darts along a flat floor and checks how each flight goes on or ends: by bouncing,
 * hitting a wall, hurting something or passing through it. The fixture supplies the floor, the
 * dart to copy and a thrower, and Launch makes one live dart per call. A spent dart is switched
 * off, not destroyed, so tests can still read it afterwards.
 */
#include <memory>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Quaternion.h"
#include "player/DartFixture.h"

namespace df::test {
namespace {

// Twenty seconds of frames, so a dart that never vanishes fails the test instead of looping
// forever.
constexpr int kFlightLimit = 60 * 20;

// Darts launched by a plain thrower over a flat floor whose top is at y = 0.
class BouncingBulletTest : public ::testing::Test {
  protected:
    BouncingBulletTest() : dart(ShippedDart()) {
        TileGround("Floor", -100, 100);
        thrower = GameObject::Create("Thrower");
    }

    BouncingBullet* Launch(Vector2 at, float dirX) {
        GameObject* o = engine.Instantiate(*dart, {at.x, at.y, 0}, Quaternion::identity());
        auto* b = o->GetComponent<BouncingBullet>();
        b->Init({dirX, 0}, thrower);
        return b;
    }

    // Declared first so that it is constructed before ShippedDart() runs and outlives the other
    // members.
    Engine engine;
    GameObject* dart = nullptr;
    GameObject* thrower = nullptr;
};

TEST_F(BouncingBulletTest, HopsLowerAtEachFloorContactAndVanishesAtTheTenth) {
    BouncingBullet* b = Launch({0, 0.5f}, 1);
    std::vector<float> hops;
    for (int i = 0; i < kFlightLimit && b->gameObject()->activeSelf(); ++i) {
        const float before = b->velocity.y;
        engine.Step();
        // A vertical speed that turns from falling to rising within one step marks a floor
        // contact. The recorded speeds run 4.5, 4.0 and so on down to 0.5.
        if (b->velocity.y > 0 && before <= 0) {
            hops.push_back(b->velocity.y);
        }
    }
    EXPECT_FALSE(b->gameObject()->activeSelf());
    ASSERT_EQ(hops.size(), 9u);  // the tenth contact ends it
    for (size_t i = 0; i < hops.size(); ++i) {
        EXPECT_FLOAT_EQ(hops[i], 4.5f - 0.5f * static_cast<float>(i));
    }
}

TEST_F(BouncingBulletTest, TurnsBackAtAWall) {
    // The wall's left face is at 2 - 0.25 = 1.75, the limit checked below.
    Solid("Wall", {2, 1}, {0.5f, 4});
    BouncingBullet* b = Launch({0, 0.5f}, 1);
    engine.Run(40);
    EXPECT_EQ(b->_direction.x, -1);
    EXPECT_LT(b->transform()->position().x, 1.75f);
}

TEST_F(BouncingBulletTest, DealsOneDamageToTheFirstDamageableThingAndIsGone) {
    GameObject* enemy = MakeVictim("Enemy", {1.5f, 0.5f}, {0.5f, 1});
    BouncingBullet* b = Launch({0, 0.5f}, 1);
    engine.Run(30);
    const Damageable* d = enemy->GetComponent<Damageable>();
    EXPECT_EQ(d->hits, 1);
    EXPECT_EQ(d->damage, 1);
    EXPECT_EQ(d->lastInstigator.get(), b->gameObject());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(BouncingBulletTest, FliesOnThroughSomethingThatCannotBeHurt) {
    // It shares the damage layer with real victims but has no Damageable, so only that component's
    // absence lets the dart through.
    GameObject* post = Solid("Post", {1.5f, 0.5f}, {0.5f, 1}, "Enemies");
    BouncingBullet* b = Launch({0, 0.5f}, 1);
    engine.Run(40);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_GT(b->transform()->position().x, post->transform().position().x);
}

// The thrower is on the damage layer and wide enough to still overlap the dart after 0.2 s.
TEST_F(BouncingBulletTest, SparesItsThrowerFor02Seconds) {
    thrower->SetLayer(LayerMask::NameToLayer("Enemies"));
    thrower->transform().SetPosition({0, 0.5f, 0});
    thrower->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    const Damageable* d = thrower->AddComponent<Damageable>();
    Launch({0, 0.5f}, 1);
    engine.Run(11);  // 0.18 s
    EXPECT_EQ(d->hits, 0);
    // 14 frames make 0.23 s, just past the limit, with the dart still inside the box that reaches
    // to x = 2.
    engine.Run(3);
    EXPECT_EQ(d->hits, 1);
}

}  // namespace
}  // namespace df::test

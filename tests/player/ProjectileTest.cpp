/*
 * Checks how shots, emitters and grenades fly, hit and end, with the engine stepped by hand. The
 * fixture gives a SimpleProjectile template the "Enemies" layer and preloads a pool with it; Fire
 * takes a clone, launches it and switches it on. The emitter tests use the same template, but let
 * SpreadBullet and TornadoBullet do the launching. The grenade tests build their own objects and
 * need just the fixture's engine. Frame counts stand for time at 60 frames a second, and speeds
 * are in units a second, so 6 frames at speed 10 are 1 unit.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "movement/LevelGeometry.h"
#include "platform/core/Quaternion.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "player/DartFixture.h"
#include "player/Grenade.h"
#include "player/SimpleProjectile.h"
#include "player/SpreadBullet.h"
#include "player/TornadoBullet.h"
#include "pool/SpawnSystemHelper.h"

namespace df::test {
namespace {

// Enemy shots that hurt the "Enemies" layer (standing in for the hero), from a pool of 6.
class ProjectileTest : public ::testing::Test {
  protected:
    ProjectileTest() : shot(GameObject::CreateTemplate("Shot")) {
        shot->AddComponent<SimpleProjectile>()->LayerCollision = LayerMask::GetMask("Enemies");
        auto* pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        pool->objectsToPreload = {shot.get()};
        pool->objectsToPreloadTimes = {6};
        shooter = GameObject::Create("Shooter");
        // The two lists are filled after AddComponent, so the pool reads them during this step.
        // Without it Fire would find no clones.
        engine.Step();
    }

    // The clone comes out inactive and is launched before it is switched on, so it does not start
    // with the values of an earlier flight. A damage of -1 and a speed of 0 mean that no value is
    // given: the damage then stays as it is and the speed goes back to the template's.
    SimpleProjectile* Fire(Vector2 at, Vector2 dir, bool radar, int damage = -1, float speed = 0) {
        GameObject* o = SpawnSystemHelper::GetNextObject(shot.get(), false, at);
        auto* p = o->GetComponent<SimpleProjectile>();
        p->Initialize(shooter, dir, {0, 0}, false, radar, damage, speed);
        o->SetActive(true);
        return p;
    }

    // Declared before the template, so it is built first and destroyed last.
    Engine engine;
    std::unique_ptr<GameObject> shot;
    GameObject* shooter = nullptr;
};

TEST_F(ProjectileTest, ALaunchWithoutValuesGivesAPooledShotItsTemplateSpeedAndDamageBack) {
    SimpleProjectile* p = Fire({0, 0}, {1, 0}, false, 20, 8);
    EXPECT_EQ(p->Speed, 8);
    EXPECT_EQ(p->Damage, 20);
    p->gameObject()->SetActive(false);
    // Launches the same clone by hand, because a second Fire would take the next one in the pool,
    // which never had the 8 and the 20.
    p->Initialize(shooter, {1, 0}, {0, 0}, false, false, -1, 0);
    EXPECT_EQ(p->Speed, 10);
    EXPECT_EQ(p->Damage, 20);  // damage is not restored: only a launch sets it
}

// A target up and to the right: a straight shot passes below it, a homing one finds it.
struct HomingCase {
    const char* name;
    bool radar;
    int damage;
};

class HomingTest : public ProjectileTest, public ::testing::WithParamInterface<HomingCase> {};

TEST_P(HomingTest, OnlyARadarShotTurnsTowardsATargetOffItsLine) {
    // The target's centre lies 2 units above the line of fire. Fire passes no damage here, so the
    // 50 of the radar case is the shot's own value.
    GameObject* target = MakeVictim("Hero", {4, 2}, {0.5f, 0.5f});
    SimpleProjectile* p = Fire({0, 0}, {1, 0}, GetParam().radar);
    // 130 frames are about 2.2 seconds: enough for the radar shot to reach the target and for the
    // straight one to run out its lifetime.
    engine.Run(130);
    EXPECT_EQ(target->GetComponent<Damageable>()->damage, GetParam().damage);
    EXPECT_FALSE(p->gameObject()->activeSelf());  // hit, or its lifetime ran out
}

INSTANTIATE_TEST_SUITE_P(Cases, HomingTest,
                         ::testing::Values(HomingCase{"Straight", false, 0},
                                           HomingCase{"Radar", true, 50}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ProjectileTest, AShotEndsAtTheFirstThingThatCannotBeHurt) {
    // The wall is on a layer the shot collides with, so it is the lack of anything to hurt that is
    // tested, not the layer mask.
    Solid("Wall", {2, 0}, {0.5f, 2}, "Enemies");
    GameObject* behind = MakeVictim("Behind", {3, 0}, {0.5f, 2});
    SimpleProjectile* p = Fire({0, 0}, {1, 0}, false);
    engine.Run(8);  // 1.3 units: short of the wall
    EXPECT_TRUE(p->gameObject()->activeSelf());
    // 23 frames in all would carry the shot about 3.8 units, past the victim at x = 3, so zero
    // hits there show that the wall stopped it.
    engine.Run(15);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(behind->GetComponent<Damageable>()->hits, 0);
}

// Emitters fire pooled shots at set angles when they become active, then switch off.
struct EmitterCase {
    const char* name;
    // Adds the emitter component to a switched-off object and sets it up; the second argument is
    // the template whose clones it fires.
    std::function<void(GameObject&, Projectile*)> build;
    // In firing order, since the test compares shot k with entry k.
    std::vector<Vector2> directions;
};

class EmitterTest : public ProjectileTest, public ::testing::WithParamInterface<EmitterCase> {};

TEST_P(EmitterTest, FiresOneShotPerAngleAndSwitchesOff) {
    GameObject* emitter = GameObject::Create("Emitter");
    // Switched off first, so that adding the component in build does not set it firing before its
    // fields are filled. The shots leave within SetActive(true): the checks below run without an
    // engine step.
    emitter->SetActive(false);
    GetParam().build(*emitter, shot->GetComponent<SimpleProjectile>());
    emitter->SetActive(true);
    EXPECT_FALSE(emitter->activeSelf());
    // Clones still waiting in the pool are inactive and not in this list, otherwise its size would
    // be 6 whatever the emitter fired.
    const std::vector<SimpleProjectile*> shots = engine.FindObjectsOfType<SimpleProjectile>();
    const std::vector<Vector2>& expected = GetParam().directions;
    ASSERT_EQ(shots.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        // The directions come from angles, and the float cosine of 90 degrees is not exactly 0,
        // hence the tolerance.
        EXPECT_NEAR(shots[k]->Direction.x, expected[k].x, 1e-5f) << k;
        EXPECT_NEAR(shots[k]->Direction.y, expected[k].y, 1e-5f) << k;
        EXPECT_EQ(shots[k]->Owner.get(), emitter);
        // The template's speed is 10, so a 5 can only come from the emitter's launch.
        EXPECT_EQ(shots[k]->Speed, 5);
        EXPECT_EQ(shots[k]->Damage, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EmitterTest,
                         ::testing::Values(EmitterCase{"SpreadOfFour",
                                                       [](GameObject& o, Projectile* p) {
                                                           // Four bullets share the circle, 360 / 4 = 90
                                                           // degrees apart, starting to the right. No speed is
                                                           // set here, so the expected 5 is the emitter's
                                                           // default.
                                                           auto* e = o.AddComponent<SpreadBullet>();
                                                           e->numberBullet = 4;
                                                           e->damagePerBullet = 30;
                                                           e->projectile = p;
                                                       },
                                                       {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
                                           EmitterCase{"TornadoBothWays",
                                                       [](GameObject& o, Projectile* p) {
                                                           auto* e =
                                                               o.AddComponent<TornadoBullet>();
                                                           // The flag adds the shot to the left; 30 is the
                                                           // damage and 5 the speed.
                                                           e->Init(true, 30, 5);
                                                           e->projectile = p;
                                                       },
                                                       {{1, 0}, {-1, 0}}},
                                           EmitterCase{"TornadoOneWay",
                                                       [](GameObject& o, Projectile* p) {
                                                           auto* e =
                                                               o.AddComponent<TornadoBullet>();
                                                           e->Init(false, 30, 5);
                                                           e->projectile = p;
                                                       },
                                                       {{1, 0}}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Who a blast of radius 3 at the origin hurts, and how often.
TEST_F(ProjectileTest, ABlastHurtsEveryDamageableColliderInRangeOnItsLayers) {
    // Far lies 4.5 units out, beyond the radius, and OtherLayer is in range but not in the mask.
    // TwoColliders takes 2 x 100 = 200, because the blast hurts once per collider and not once per
    // object.
    struct Victim {
        const char* name;
        Vector2 at;
        const char* layer;
        int extraColliders;
        int damage;
    };
    const std::vector<Victim> victims = {
        {"Near", {2, 0}, "Enemies", 0, 100},
        {"Far", {4.5f, 0}, "Enemies", 0, 0},
        {"OtherLayer", {1, 0}, "Ground", 0, 0},
        {"TwoColliders", {0, 1}, "Enemies", 1, 200},
    };
    std::vector<GameObject*> made;
    for (const Victim& v : victims) {
        GameObject* o = MakeVictim(v.name, v.at, {0.5f, 0.5f}, v.layer);
        for (int i = 0; i < v.extraColliders; ++i) {
            o->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
        }
        made.push_back(o);
    }
    GameObject* g = GameObject::Create("Grenade");
    auto* grenade = g->AddComponent<Grenade>();
    grenade->collisionLayer = LayerMask::GetMask("Enemies");
    // A Ref does not keep its object alive; it turns false once the grenade is destroyed.
    Ref<GameObject> alive = g;
    // The last argument sets off the blast within this call, so the damage can be read before the
    // engine steps.
    grenade->Init(0.5f, 100, 3, true);
    for (size_t i = 0; i < victims.size(); ++i) {
        EXPECT_EQ(made[i]->GetComponent<Damageable>()->damage, victims[i].damage)
            << victims[i].name;
    }
    engine.Step();
    EXPECT_FALSE(alive);
}

// The fuse starts at the first contact, so the blast happens where the grenade has bounced to.
TEST_F(ProjectileTest, AGrenadeThatHitsAWallBlowsUpAfterItsFuse) {
    Solid("Wall", {2, 0}, {0.5f, 4});
    GameObject* g = GameObject::Create("Grenade");
    g->AddComponent<CircleCollider2D>();
    auto* body = g->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    auto* grenade = g->AddComponent<Grenade>();
    body->SetVelocity({6, 0});
    Ref<GameObject> alive = g;
    // Gives the frame of the first contact, or -1 if there is none. 60 frames at 6 units a second
    // cover 6 units, well past the wall at x = 2.
    const int contact = [&] {
        for (int i = 1; i <= 60; ++i) {
            engine.Step();
            if (grenade->isBlowingUp) {
                return i;
            }
        }
        return -1;
    }();
    ASSERT_GT(contact, 0);
    engine.Run(27);  // 0.45 s
    EXPECT_TRUE(alive);
    // These 6 frames make 33 since the contact, or 0.55 s, so the two checks place the end of the
    // fuse between 0.45 s and 0.55 s.
    engine.Run(6);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace df::test

/*
 * Checks two fire hazards built from bare objects. One runs level in the direction its transform
 * faces until its lifetime ends, while a shot only switches it off and resets it. The other
 * mirrors itself vertically to match its course and is destroyed by a hit only if the source
 * carries a projectile component. A Ref tells a destroyed object from one merely switched off.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "enemies/projectiles/FireBallAI.h"
#include "enemies/projectiles/FireEvil.h"
#include "items/EnemySpawnItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/SimpleProjectile.h"

namespace df::test {
namespace {

struct RunCase {
    const char* name;
    // Degrees about the y axis; 180 turns it to face left.
    float turn;
    float direction;
};

class FireEvilRunTest : public ::testing::TestWithParam<RunCase> {
  protected:
    Engine engine;
};

TEST_P(FireEvilRunTest, ItRunsTheWayItFacesForItsLifetime) {
    GameObject* o = GameObject::Create("FireEvil");
    o->transform().SetPosition({1, 2, 0});
    o->transform().SetEulerAngles({0, GetParam().turn, 0});
    auto* fire = o->AddComponent<FireEvil>();
    const Ref<GameObject> alive = o;
    // One second at 5 units/s leads from x = 1 to 6 or -4. The tolerance of 0.1 covers the extra
    // frame, which is worth about 0.083 units.
    engine.Run(61);
    EXPECT_EQ(fire->_direction, GetParam().direction);
    EXPECT_NEAR(o->transform().position().x, 1 + 5 * GetParam().direction, 0.1f);
    EXPECT_FLOAT_EQ(o->transform().position().y, 2);
    // Brings the total to 301 frames, one past the 300 that make up 5 s.
    engine.Run(4 * 60);
    EXPECT_FALSE(alive);  // 5 s of life
}

INSTANTIATE_TEST_SUITE_P(Cases, FireEvilRunTest,
                         ::testing::Values(RunCase{"Right", 0, 1}, RunCase{"Left", 180, -1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FireEvilTest, AShotSendsItBackToItsStartSwitchedOffWithItsDrops) {
    Engine engine;
    auto loot = GameObject::CreateTemplate("Loot");
    GameObject* o = GameObject::Create("FireEvil");
    auto* fire = o->AddComponent<FireEvil>();
    auto* drops = o->AddComponent<EnemySpawnItem>();
    drops->useSpawn = false;
    drops->forceSpawnObj = loot.get();
    // Half a second of running takes it well away from x = 0, so finding it there after the shot
    // proves the reset.
    engine.Run(30);
    fire->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FLOAT_EQ(o->transform().position().x, 0);
    EXPECT_NE(GameObject::Find("Loot"), nullptr);
}

// A fireball thrown up and falling back: upright on the way up, upside down on the way down,
// and only a projectile puts it out.
TEST(FireBallAITest, TheFireballFlipsWithItsCourseAndDiesOnlyToProjectiles) {
    Engine engine;
    GameObject* o = GameObject::Create("FireBall");
    auto* ball = o->AddComponent<FireBallAI>();
    engine.Step();
    o->transform().SetPosition({0, 1, 0});
    engine.Step();
    EXPECT_FLOAT_EQ(o->transform().localScale().y, 1);
    // Still above where it began but lower than a frame ago: the change in height decides the
    // flip, not the height itself.
    o->transform().SetPosition({0, 0.5f, 0});
    engine.Step();
    EXPECT_FLOAT_EQ(o->transform().localScale().y, -1);

    // Neither a source without a projectile component nor a hit with no source at all may put it
    // out.
    GameObject* rock = GameObject::Create("Rock");
    ball->TakeDamage(1, {0, 0}, rock, {0, 0, 0});
    ball->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    const Ref<GameObject> alive = o;
    engine.Step();
    EXPECT_TRUE(alive);
    GameObject* dart = GameObject::Create("Dart");
    dart->AddComponent<SimpleProjectile>();
    ball->TakeDamage(1, {0, 0}, dart, {0, 0, 0});
    engine.Step();
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace df::test

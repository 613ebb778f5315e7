#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ShippedTemplate.h"
#include "enemies/EnemyFixture.h"
#include "enemies/attacks/SmartProjectileAttack.h"
#include "enemies/projectiles/FlameFire.h"
#include "pool/SpawnSystemHelper.h"

namespace df::test {
namespace {

// The hazards as the shipped templates build them, in the small enemy level.
class ShippedHazardTest : public EnemyWorld {};

// The vent's animation ends each flame; without it the vent stays lit, unseen, and burns
// whoever walks in long after the flame.
TEST_F(ShippedHazardTest, TheFlameVentGoesOutAfterEachFlame) {
    Floor();
    GameObject* vent = PlaceShippedTemplate("templates/enemies/projectiles/FlameFire", {0, 0});
    ASSERT_NE(vent, nullptr);
    auto* flame = vent->GetComponent<FlameFire>();
    ASSERT_NE(flame, nullptr);
    const int frames = static_cast<int>((flame->fireRate + 1) / kFrame);
    for (int burst = 0; burst < 2; ++burst) {
        ASSERT_GT(StepUntil([&] { return flame->isFiring; }, frames), 0) << "burst " << burst;
        EXPECT_GT(StepUntil([&] { return !flame->isFiring; }, static_cast<int>(1 / kFrame)), 0)
            << "burst " << burst << " is still lit a second later";
    }
}

struct TouchCase {
    const char* name;
    const char* path;
    Vector2 at;  // the hero's feet are at (2, 0)
};

class ShippedTouchTest : public ShippedHazardTest,
                         public ::testing::WithParamInterface<TouchCase> {};

// Each of these is a threat to a hero it reaches, with no attack of its own to aim.
TEST_P(ShippedTouchTest, TouchingItHurtsTheHero) {
    Floor();
    MakeHero({2, 0});
    Begin();
    const int start = hero->Health();
    ASSERT_NE(PlaceShippedTemplate(GetParam().path, GetParam().at), nullptr);
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, static_cast<int>(4 / kFrame)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ShippedTouchTest,
    ::testing::Values(
        TouchCase{"PathedMissile", "templates/enemies/projectiles/PathedMissile", {2, 0.4f}},
        TouchCase{"ChasingStone", "templates/enemies/projectiles/ChasingStone", {2.5f, 0.4f}},
        TouchCase{"FireBall", "templates/enemies/projectiles/FireBall", {2, 0.4f}},
        TouchCase{"FireEvil", "templates/enemies/projectiles/FireEvil", {-0.5f, 0.1f}},
        TouchCase{"Slime", "templates/enemies/Slime", {2.4f, 0}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The snail is the one plainly harmless creature: it crawls through the hero without hurting
// him (the recorded run of level 2 walks through it).
TEST_F(ShippedHazardTest, TheSnailIsHarmless) {
    Floor();
    MakeHero({2, 0});
    Begin();
    ASSERT_NE(PlaceShippedTemplate("templates/enemies/Snail", {2.4f, 0}), nullptr);
    engine.Run(static_cast<int>(3 / kFrame));
    EXPECT_EQ(hero->Health(), hero->maxHealth);
}

// A stomp from above hurts the slime instead of the hero.
TEST_F(ShippedHazardTest, JumpingOnASlimeHurtsItNotTheHero) {
    Floor();
    MakeHero({3, 1.2f});
    Begin();
    const int start = hero->Health();
    GameObject* slime = PlaceShippedTemplate("templates/enemies/Slime", {3, 0});
    ASSERT_NE(slime, nullptr);
    auto* enemy = slime->GetComponent<SmartEnemyGrounded>();
    engine.Step();  // its health is set as it starts
    const int slimeHealth = enemy->currentHealth;
    StepUntil([&] { return enemy->currentHealth < slimeHealth; }, static_cast<int>(1 / kFrame));
    EXPECT_LT(enemy->currentHealth, slimeHealth);
    EXPECT_EQ(hero->Health(), start);
}

// The shot is an animation event; the reload must not wait for a whole clip on top of the rate.
TEST_F(ShippedHazardTest, TheCannonFiresAtItsShootRate) {
    Floor();
    GameObject* cannon = PlaceShippedTemplate("templates/enemies/projectiles/CannonTurret", {0, 0});
    ASSERT_NE(cannon, nullptr);
    auto* attack = cannon->GetComponent<SmartProjectileAttack>();
    ASSERT_NE(attack, nullptr);
    std::vector<float> shots;
    float seen = attack->lastShoot;
    for (int i = 0; i < static_cast<int>(11 / kFrame); ++i) {
        engine.Step();
        if (attack->lastShoot != seen) {
            seen = attack->lastShoot;
            shots.push_back(seen);
        }
    }
    ASSERT_GE(shots.size(), 3u);
    constexpr float kSlack = 0.15f;  // the event loop's granularity and the aiming frames
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_NEAR(shots[i] - shots[i - 1], attack->shootRate, kSlack) << "shot " << i;
    }
}

// The level scene's own pool hands out the enemy bullet a ranged enemy fires.
TEST_F(ShippedHazardTest, TheLevelPoolPreloadsTheEnemyBullet) {
    ASSERT_NE(StartShippedLevelPool(), nullptr);
    engine.Step();
    std::vector<std::string> errors;
    const GameObject* bullet =
        Resources::LoadTemplate("templates/enemies/projectiles/EnemyBullet", errors);
    ASSERT_NE(bullet, nullptr);
    LogCapture log;
    EXPECT_NE(SpawnSystemHelper::GetNextObject(bullet, true), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Error, "hasn't been preloaded"), 0);
}

}  // namespace
}  // namespace df::test

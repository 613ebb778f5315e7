/*
 * Checks a ranged attack's cooldown, its bursts and the direction of its shots, and then the angle
 * helper by itself. AllowAction decides when a shot may go and Shoot sends one from a pool; the
 * tests call them in that order, frame by frame, as an enemy would. AimHelperEnemy keeps its
 * vertical offset in a static field, which outlives a single test and so has to be set back to 0.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/AimHelperEnemy.h"
#include "enemies/EnemyFixture.h"
#include "enemies/attacks/EnemyRangeAttack.h"
#include "platform/core/Time.h"
#include "player/SimpleProjectile.h"
#include "pool/SpawnSystemHelper.h"

namespace df::test {
namespace {

// A gunner floating at (-3, 4) left of a hero standing at (3, 0), shooting long-lived pooled
// shots that hit nothing.
class EnemyRangeAttackTest : public EnemyWorld {
  protected:
    EnemyRangeAttackTest() : shot(GameObject::CreateTemplate("Shot")) {
        // Shots live for 100 s, so those fired early are still there when a test counts them at
        // the end.
        shot->AddComponent<SimpleProjectile>()->timeToLive = 100;
        auto* pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        pool->objectsToPreload = {shot.get()};
        // Eight are made in advance, one more than the longest test here fires.
        pool->objectsToPreloadTimes = {8};
        Floor();
        MakeHero({3, 0});
        // Play begins before the gunner is made, so the gunner starts in a running game.
        Begin();
        gun = GameObject::Create("Gunner")->AddComponent<EnemyRangeAttack>();
        gun->transform()->SetPosition({-3, 4, 0});
        gun->bullet = shot->GetComponent<SimpleProjectile>();
        AimHelperEnemy::offsetTargetY = 0;
    }
    // Clears the static offset even when a test ends early on a failed assertion.
    ~EnemyRangeAttackTest() override { AimHelperEnemy::offsetTargetY = 0; }

    std::vector<SimpleProjectile*> Shots() const {
        return engine.FindObjectsOfType<SimpleProjectile>();
    }

    std::unique_ptr<GameObject> shot;
    EnemyRangeAttack* gun = nullptr;
};

// A granted AllowAction starts the next wait by itself, even though no shot is fired here. Over 5
// s it grants at about 2 and 4; a third would come at 6.
TEST_F(EnemyRangeAttackTest, AskingForAShotConsumesTheCooldownOnTheGameClock) {
    const float start = Time::time();
    int granted = 0;
    std::vector<float> at;
    while (Time::time() < start + 5) {
        if (gun->AllowAction()) {
            ++granted;
            at.push_back(Time::time());
        }
        engine.Step();
    }
    // From a clock at 0: the first after 2 s, the next 2 s after that one.
    ASSERT_EQ(granted, 2);
    EXPECT_NEAR(at[0], 2, 2 * kFrame);
    EXPECT_NEAR(at[1] - at[0], 2, 2 * kFrame);
}

// The enemy attacks whenever it is allowed: a burst of three 0.2 s apart, then the cooldown.
TEST_F(EnemyRangeAttackTest, ABurstFollowsItsPausesThenWaitsTheFullRate) {
    gun->multiShoot = 3;
    std::vector<float> shotTimes;
    const float start = Time::time();
    while (Time::time() < start + 7) {
        if (gun->AllowAction()) {
            gun->Shoot(true);
            shotTimes.push_back(Time::time());
        }
        engine.Step();
    }
    ASSERT_EQ(shotTimes.size(), 7u);
    const std::vector<float> gaps{0.2f, 0.2f, 2, 0.2f, 0.2f, 2};
    for (size_t i = 0; i < gaps.size(); ++i) {
        // Time moves in whole frames, so each gap may be off by a few of them.
        EXPECT_NEAR(shotTimes[i + 1] - shotTimes[i], gaps[i], 2.5f * kFrame) << i;
    }
    EXPECT_EQ(Shots().size(), 7u);
    EXPECT_EQ(gun->multiShootCounter, 1);  // the third burst has begun
}

struct AimCase {
    const char* name;
    bool allowAimPlayer;
    bool facingRight;
    Vector2 direction;
};

class EnemyRangeAimTest : public EnemyRangeAttackTest,
                          public ::testing::WithParamInterface<AimCase> {};

// Aiming takes the line from the gunner at (-3, 4) to the hero at (3, 0), which is (6, -4), and
// ignores the facing. Without aiming, only the facing counts.
TEST_P(EnemyRangeAimTest, TheShotLeavesAimedAtTheHeroOrStraightAhead) {
    const AimCase& k = GetParam();
    gun->allowAimPlayer = k.allowAimPlayer;
    gun->damage = 7;
    gun->bulletSpeed = 4;
    gun->Shoot(k.facingRight);
    const std::vector<SimpleProjectile*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    const SimpleProjectile* p = shots[0];
    const Vector2 d = k.direction.normalized();
    EXPECT_NEAR(p->Direction.x, d.x, 1e-4f);
    EXPECT_NEAR(p->Direction.y, d.y, 1e-4f);
    EXPECT_EQ(p->Owner.get(), gun->gameObject());
    EXPECT_EQ(p->Damage, 7);
    EXPECT_EQ(p->Speed, 4);
    engine.Run(30);  // half a second at 4 units/s along the aim
    const Vector3 at = p->transform()->position();
    // Two units along (0.83, -0.55) lead from (-3, 4) to about (-1.34, 2.89).
    EXPECT_NEAR(at.x, -3 + 2 * d.x, 0.1f);
    EXPECT_NEAR(at.y, 4 + 2 * d.y, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyRangeAimTest,
                         ::testing::Values(AimCase{"AimedFacingRight", true, true, {6, -4}},
                                           AimCase{"AimedFacingAway", true, false, {6, -4}},
                                           AimCase{"StraightRight", false, true, {1, 0}},
                                           AimCase{"StraightLeft", false, false, {-1, 0}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct AngleCase {
    Vector3 from;
    Vector3 to;
    float offsetY;
    float degrees;
};

// The offset is added to the target's height before the angle is taken: a target at (3, 0) with
// offset 3 counts as (3, 3) and gives 45 degrees, and (-3, 3) with offset -3 counts as (-3, 0) and
// gives 180.
TEST(AimHelperEnemyTest, TheAngleRunsFromShooterToTargetRaisedByTheOffset) {
    const std::vector<AngleCase> cases{
        {{0, 0, 0}, {5, 0, 0}, 0, 0},     {{0, 0, 0}, {0, 5, 0}, 0, 90},
        {{0, 0, 0}, {-5, 0, 0}, 0, 180},  {{1, 1, 0}, {1, -3, 0}, 0, -90},
        {{0, 0, 0}, {3, 3, 0}, 0, 45},    {{0, 0, 0}, {3, 0, 0}, 3, 45},
        {{0, 0, 0}, {-3, 3, 0}, -3, 180},
    };
    for (const AngleCase& c : cases) {
        AimHelperEnemy::offsetTargetY = c.offsetY;
        // Both facings must give the same angle.
        for (const bool facingRight : {true, false}) {
            EXPECT_NEAR(AimHelperEnemy::Aim(c.from, c.to, facingRight), c.degrees, 1e-3f)
                << c.to.x << "," << c.to.y << " offset " << c.offsetY;
            // The result is also kept in a static field, so the returned and the stored value must
            // agree.
            EXPECT_NEAR(AimHelperEnemy::shootAngle, c.degrees, 1e-3f);
        }
    }
    AimHelperEnemy::offsetTargetY = 0;
}

}  // namespace
}  // namespace df::test

/*
 * Checks a cannon that searches for a ballistic arc and then fires a physics arrow along it. With
 * a fixed angle the search varies the force; with a fixed force it varies the angle. Some tests
 * call Search directly and compare its numbers with the range formula, while others call Shoot,
 * run the engine and look at what the arrow hit. Objects are built first and one frame is stepped
 * before any search or shot. The rest covers target choice and the reload that blocks a further
 * shot.
 */
#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "enemies/ArrowProjectileFixture.h"
#include "enemies/attacks/SmartProjectileAttack.h"
#include "player/UltiHelper.h"

namespace df::test {
namespace {

using Type = SmartProjectileAttack::ShootingType;
using Target = SmartProjectileAttack::ShootingTarget;

// A cannon at the origin firing arrows; the barrel is a child turned by the aim.
class SmartProjectileAttackTest : public ::testing::Test {
  protected:
    // Leaves fixedTarget unset, so a test that shoots without passing a target must assign one
    // itself.
    SmartProjectileAttack* MakeCannon(Type type, Target target) {
        GameObject* o = GameObject::Create("Cannon");
        auto* c = o->AddComponent<SmartProjectileAttack>();
        c->shootingType = type;
        c->shootingTarget = target;
        c->arrow = templates.Arrow();
        GameObject* barrel = GameObject::Create("Barrel");
        barrel->transform().SetParent(&o->transform());
        c->cannonBody = barrel;
        return c;
    }
    // Reads the aim back from the barrel's world-space right axis, so it reflects the turn really
    // applied and not the angle the search returned.
    static float BarrelAngle(const SmartProjectileAttack* c) {
        const Vector3 r = c->cannonBody->transform().right();
        return UltiHelper::Vector2ToAngle({r.x, r.y});
    }

    // Members are built in declaration order and destroyed in reverse, so the engine exists before
    // the templates and outlives them.
    Engine engine;
    ArrowTemplates templates;
};

// Both fixedAngle and force are set on the cannon in every case, but only the one named by the
// type is held; the search supplies the other.
struct ShotAimCase {
    const char* name;
    Type type;
    float fixedAngle;
    float force;
    Vector2 target;
};

class CannonAimTest : public SmartProjectileAttackTest,
                      public ::testing::WithParamInterface<ShotAimCase> {};

// The search must settle on an arc that the physics arrow really flies into the target.
TEST_P(CannonAimTest, TheSearchedArcCarriesTheArrowIntoTheTarget) {
    const ShotAimCase& k = GetParam();
    SmartProjectileAttack* cannon = MakeCannon(k.type, Target::FixedTarget);
    cannon->fixedAngle = k.fixedAngle;
    cannon->force = k.force;
    HitLog* mark = MakeMark("Mark", k.target, {1, 1});
    cannon->fixedTarget = mark->gameObject();
    engine.Step();
    ASSERT_TRUE(cannon->Shoot(nullptr));
    // At 60 frames a second this gives aiming and flight four seconds together.
    engine.Run(240);
    ASSERT_FALSE(mark->damages.empty());
    EXPECT_EQ(mark->damages.front(), INT_MAX);
    if (k.type == Type::FixedAngle) {
        EXPECT_NEAR(BarrelAngle(cannon), k.fixedAngle, 1e-3f);
    } else {
        EXPECT_FLOAT_EQ(cannon->force, k.force);  // only the angle is searched
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CannonAimTest,
    ::testing::Values(ShotAimCase{"FixedAngleRight", Type::FixedAngle, 45, 20, {6, 0}},
                      ShotAimCase{"FixedAngleUpAndLeft", Type::FixedAngle, 120, 20, {-4, 2}},
                      ShotAimCase{"FixedForceRight", Type::FixedForce, 45, 10, {6, 0}},
                      ShotAimCase{"FixedForceLeftAndUp", Type::FixedForce, 45, 10, {-5, 1}},
                      ShotAimCase{"FixedForceBelow", Type::FixedForce, 45, 8, {4, -3}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SmartProjectileAttackTest, AFixedAngleSearchRebuildsTheForceFromOneInHalfSteps) {
    SmartProjectileAttack* cannon = MakeCannon(Type::FixedAngle, Target::FixedTarget);
    engine.Step();
    const SmartProjectileAttack::Solution s = cannon->Search({0, 0}, {6, 0});
    EXPECT_FLOAT_EQ(s.angle, 45);
    // The flat range v^2/g reaches 6 between v = 7.5 and 8: 7.5 is closest, 8 is kept.
    EXPECT_FLOAT_EQ(s.force, 8);
}

// expectedAngle is in degrees, counted counter-clockwise from the right, so a shot to the left
// mirrors as 180 minus the angle.
struct ShotSideCase {
    const char* name;
    Vector2 target;
    float expectedAngle;
};

class CannonSideTest : public SmartProjectileAttackTest,
                       public ::testing::WithParamInterface<ShotSideCase> {};

// A fixed-force cannon starts on the direct line and raises the arc toward the vertical.
TEST_P(CannonSideTest, AFixedForceSearchTurnsFromTheDirectLineTowardTheVertical) {
    SmartProjectileAttack* cannon = MakeCannon(Type::FixedForce, Target::FixedTarget);
    cannon->force = 10;
    engine.Step();
    // With v = 10 and g = 9.81, sin(2a) = 6 * 9.81 / 100 = 0.589, so a is about 18 degrees; one
    // further step gives the expected 19.
    const SmartProjectileAttack::Solution s = cannon->Search({0, 0}, GetParam().target);
    // Low solution of R = v^2 sin(2a) / g for R = 6, plus the one step the search keeps.
    EXPECT_NEAR(s.angle, GetParam().expectedAngle, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CannonSideTest,
                         ::testing::Values(ShotSideCase{"Right", {6, 0}, 19},
                                           ShotSideCase{"Left", {-6, 0}, 180 - 19}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SmartProjectileAttackTest, ASecondShotIsRefusedUntilTheCannonHasReloaded) {
    SmartProjectileAttack* cannon = MakeCannon(Type::FixedAngle, Target::FixedTarget);
    cannon->shootRate = 1;
    GameObject* far = GameObject::Create("Far");
    far->transform().SetPosition({6, 0, 0});
    cannon->fixedTarget = far;
    engine.Step();
    EXPECT_TRUE(cannon->Shoot(nullptr));
    EXPECT_FALSE(cannon->Shoot(nullptr));
    engine.Run(2 + 54);  // aiming, then 0.9 s of the reload, which lasts the shoot rate
    EXPECT_FALSE(cannon->Shoot(nullptr));
    // 66 frames have now passed since the first shot, more than the 2 of aiming plus the 60 of a
    // one-second reload.
    engine.Run(10);
    EXPECT_TRUE(cannon->Shoot(nullptr));
    // The shot just accepted is still aiming and has released nothing, so the single arrow found
    // belongs to the first shot.
    EXPECT_EQ(engine.FindObjectsOfType<ArrowProjectile>().size(), 1u);  // one arrow per shot so far
}

TEST_F(SmartProjectileAttackTest, ADetectedTargetCannonFallsBackOnItsFixedTarget) {
    SmartProjectileAttack* cannon = MakeCannon(Type::FixedForce, Target::DetectedTarget);
    cannon->force = 10;
    HitLog* fixed = MakeMark("Fixed", {6, 0}, {1, 1});
    cannon->fixedTarget = fixed->gameObject();
    HitLog* seen = MakeMark("Seen", {-5, 0}, {1, 1});
    engine.Step();

    ASSERT_TRUE(cannon->Shoot(nullptr));
    EXPECT_FALSE(cannon->forceManualShoot);
    EXPECT_TRUE(cannon->isTargetRight);
    // These two seconds must cover the reload as well as the flight, or the next Shoot would be
    // refused.
    engine.Run(120);
    ASSERT_FALSE(fixed->damages.empty());
    EXPECT_EQ(fixed->damages.front(), INT_MAX);

    // A target passed to Shoot takes precedence over fixedTarget, which is still set; the side
    // flips because this mark is at x = -5.
    ASSERT_TRUE(cannon->Shoot(seen->gameObject()));
    EXPECT_TRUE(cannon->forceManualShoot);
    EXPECT_FALSE(cannon->isTargetRight);
    engine.Run(120);
    ASSERT_FALSE(seen->damages.empty());
    EXPECT_EQ(seen->damages.front(), INT_MAX);
}

TEST_F(SmartProjectileAttackTest, ACannonWithNothingToAimAtRefusesToShoot) {
    SmartProjectileAttack* cannon = MakeCannon(Type::FixedAngle, Target::DetectedTarget);
    engine.Step();
    EXPECT_FALSE(cannon->Shoot(nullptr));
    // A refused shot must not start the reload, so the cannon can fire as soon as a target turns
    // up.
    EXPECT_TRUE(cannon->isAvailable);
}

}  // namespace
}  // namespace df::test

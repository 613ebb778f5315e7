/*
 * Checks the flight of a thrown grenade, the side and spin of the throw, when the thrower sees a
 * target and how its cooldown runs. Throw launches a grenade whatever the cooldown says, while
 * Action only records the time that AllowAction measures from. The flight is compared with the
 * formulas for a ballistic arc, using the engine's own gravity and time step.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/attacks/EnemyThrowAttack.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "player/DartFixture.h"
#include "player/Grenade.h"
#include "player/UltiHelper.h"

namespace df::test {
namespace {

// A thrower at the origin with grenades of mass 1 whose fuse waits for a collision.
class EnemyThrowAttackTest : public ::testing::Test {
  protected:
    // The grenade gets a body and a collider because physics carries it after the launch. It is a
    // template, so searches for Grenade find only thrown copies.
    EnemyThrowAttackTest() : grenade(GameObject::CreateTemplate("Grenade")) {
        grenade->AddComponent<Rigidbody2D>();
        grenade->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
        grenade->AddComponent<Grenade>();
        thrower = GameObject::Create("Thrower")->AddComponent<EnemyThrowAttack>();
        thrower->_Grenade = grenade->GetComponent<Grenade>();
        thrower->targetPlayer = LayerMask::GetMask("Player");
        engine.Step();
    }

    // Returns null when nothing was thrown. The callers throw once per test, so the last grenade
    // found is the one just launched.
    GameObject* ThrowOne(bool facingRight) {
        thrower->Throw(facingRight);
        std::vector<Grenade*> all = engine.FindObjectsOfType<Grenade>();
        return all.empty() ? nullptr : all.back()->gameObject();
    }

    // The engine comes first among the members: it must exist before the constructor makes the
    // template, and it is destroyed after it.
    Engine engine;
    std::unique_ptr<GameObject> grenade;
    EnemyThrowAttack* thrower = nullptr;
};

// 300 spread over one 1/50 s step gives 6 units/s; at 60 degrees the flat range is
// v^2 sin(120) / g.
TEST_F(EnemyThrowAttackTest, TheGrenadeFliesABallisticArcAndComesDownAtTheExpectedRange) {
    GameObject* g = ThrowOne(true);
    ASSERT_NE(g, nullptr);
    const Grenade* blast = g->GetComponent<Grenade>();
    EXPECT_EQ(blast->makeDamage, 100);
    EXPECT_FLOAT_EQ(blast->radius, 3);
    EXPECT_FALSE(blast->isBlowingUp);
    const float gravity = -Physics2D::gravity().y;
    const float v = 300 * Time::fixedDeltaTime();
    // With gravity at 9.81, for example, 36 * 0.866 / 9.81 is about 3.18 units.
    const float range = v * v * std::sin(2 * 60 * Mathf::Deg2Rad) / gravity;
    float top = 0;
    // NAN stands for not landed; it ends the loop once replaced and fails the assertion if it
    // stays.
    float landedX = NAN;
    for (int i = 0; i < 180 && std::isnan(landedX); ++i) {
        engine.Step();
        const Vector3 p = g->transform().position();
        top = std::max(top, p.y);
        // The grenade starts at ground level, so the first frames are skipped; otherwise the
        // launch itself could pass for the landing.
        if (i > 2 && p.y <= 0) {
            landedX = p.x;
        }
    }
    ASSERT_FALSE(std::isnan(landedX));
    EXPECT_NEAR(landedX, range, 0.25f);
    const float vy = v * std::sin(60 * Mathf::Deg2Rad);
    // The height of an arc is vy squared over 2g: 5.2 units a second upwards gives about 1.38 at
    // 9.81.
    EXPECT_NEAR(top, vy * vy / (2 * gravity), 0.1f);
}

struct SideCase {
    const char* name;
    bool facingRight;
    float angleThrow;
    float launchAngle;
};

class ThrowSideTest : public EnemyThrowAttackTest,
                      public ::testing::WithParamInterface<SideCase> {};

// To the right the launch follows angleThrow; to the left it is 135 degrees for both 60 and 30.
TEST_P(ThrowSideTest, FacingLeftAlwaysThrowsAt135AndTheSpinFollowsTheSide) {
    thrower->angleThrow = GetParam().angleThrow;
    GameObject* g = ThrowOne(GetParam().facingRight);
    ASSERT_NE(g, nullptr);
    engine.Step();
    auto* body = g->GetComponent<Rigidbody2D>();
    // The first step adds the throw and a little gravity.
    const Vector2 v = body->velocity() - Physics2D::gravity() * Time::fixedDeltaTime();
    EXPECT_NEAR(UltiHelper::Vector2ToAngle(v), GetParam().launchAngle, 0.5f);
    // A throw to the right spins with positive angular velocity, one to the left does not.
    EXPECT_EQ(body->angularVelocity() > 0, GetParam().facingRight);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrowSideTest,
                         ::testing::Values(SideCase{"Right60", true, 60, 60},
                                           SideCase{"Right30", true, 30, 30},
                                           SideCase{"Left60", false, 60, 135},
                                           SideCase{"Left30", false, 30, 135}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A waiting thrower sees the hero at 4 but not at 6, so its range ends between them. An automatic
// one answers true even at 40.
TEST_F(EnemyThrowAttackTest, OnlyAnAutomaticThrowerIgnoresWhetherTheHeroIsNear) {
    struct Case {
        ThrowAction action;
        float heroX;
        bool sees;
    };
    const std::vector<Case> cases{{ThrowAction::WaitPlayerInRange, 4, true},
                                  {ThrowAction::WaitPlayerInRange, 6, false},
                                  {ThrowAction::ThrowAuto, 6, true},
                                  {ThrowAction::ThrowAuto, 40, true}};
    for (const Case& c : cases) {
        GameObject* hero = MakeVictim("Hero", {c.heroX, 0}, {0.5f, 0.8f}, "Player");
        thrower->throwAction = c.action;
        engine.Step();
        EXPECT_EQ(thrower->CheckPlayer(), c.sees) << c.heroX;
        // Taken out so that the next case has only its own hero.
        hero->SetActive(false);
    }
}

TEST_F(EnemyThrowAttackTest, TheCooldownRunsFromTheLastRecordedThrowOnly) {
    // Lets the clock run past the rate first, so that the refusal below can only come from the
    // recorded throw.
    engine.Run(40);
    ASSERT_TRUE(thrower->AllowAction());
    thrower->Action();
    EXPECT_FALSE(thrower->AllowAction());
    // 31 frames, just over half a second, outlast the rate.
    engine.Run(31);
    EXPECT_TRUE(thrower->AllowAction());
    // Without a grenade nothing is recorded, so nothing waits.
    thrower->_Grenade = nullptr;
    thrower->Action();
    EXPECT_TRUE(thrower->AllowAction());
    thrower->Throw(true);
    // Finding none also shows that the earlier Action, made while a grenade was set, launched
    // nothing itself.
    EXPECT_TRUE(engine.FindObjectsOfType<Grenade>().empty());
}

}  // namespace
}  // namespace df::test

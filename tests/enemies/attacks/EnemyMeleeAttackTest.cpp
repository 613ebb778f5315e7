/*
 * Checks a melee attack from three sides: whom an open hit window strikes, how far ahead the reach
 * test sees, and how long the attack must wait between blows. Check4Hit opens the window, the
 * engine's frames do the hitting and EndCheck4Hit closes it. The reach test and the cooldown are
 * asked directly, without opening a window.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/attacks/EnemyMeleeAttack.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/DartFixture.h"

namespace df::test {
namespace {

// A brute at the origin with its hit circle 0.8 in front at chest height and its reach test
// from the chest; targets stand on the "Player" layer.
class EnemyMeleeAttackTest : public ::testing::Test {
  protected:
    EnemyMeleeAttack* MakeBrute(bool facingLeft) {
        GameObject* o = GameObject::Create("Brute");
        if (facingLeft) {
            // A half turn about y carries the child points with it: the fist at local x = 0.8 ends
            // up at -0.8 in the world.
            o->transform().SetEulerAngles({0, 180, 0});
        }
        auto* m = o->AddComponent<EnemyMeleeAttack>();
        m->targetPlayer = LayerMask::GetMask("Player");
        m->checkPoint = Child(o, "Chest", {0, 0.4f});
        m->meleePoint = Child(o, "Fist", {0.8f, 0.4f});
        return m;
    }
    static GameObject* Child(GameObject* parent, const char* name, Vector2 local) {
        GameObject* c = GameObject::Create(name);
        // The local position is set after parenting, so it counts from the brute and follows its
        // turn.
        c->transform().SetParent(&parent->transform(), false);
        c->transform().SetLocalPosition({local.x, local.y, 0});
        return c;
    }
    static GameObject* Target(const char* name, float x) {
        return MakeVictim(name, {x, 0.4f}, {0.4f, 0.8f}, "Player");
    }
    static int Hits(GameObject* o) { return o->GetComponent<Damageable>()->hits; }

    Engine engine;
};

// One facing with the hits expected on each side; name labels the case in the test output.
struct FrontCase {
    const char* name;
    bool facingLeft;
    int hitsRight;
    int hitsLeft;
};

class MeleeFrontTest : public EnemyMeleeAttackTest,
                       public ::testing::WithParamInterface<FrontCase> {};

// A target on each side: the window hits only the one in front, and only once.
TEST_P(MeleeFrontTest, TheHitWindowHitsOnlyInFrontAndOnlyOnce) {
    EnemyMeleeAttack* brute = MakeBrute(GetParam().facingLeft);
    brute->meleeDamage = 25;
    GameObject* right = Target("Right", 0.9f);
    GameObject* left = Target("Left", -0.9f);
    engine.Step();
    brute->Check4Hit();
    // The window stays open for 20 frames over the same target, so striking once per frame would
    // show as more than one hit.
    engine.Run(20);
    brute->EndCheck4Hit();
    // Further frames after closing would reveal a late hit.
    engine.Run(5);
    EXPECT_EQ(Hits(right), GetParam().hitsRight);
    EXPECT_EQ(Hits(left), GetParam().hitsLeft);
    GameObject* struck = GetParam().hitsRight ? right : left;
    EXPECT_EQ(struck->GetComponent<Damageable>()->damage, 25);
    // The victim must learn the attacker's own object, not the child that marks the fist.
    EXPECT_EQ(struck->GetComponent<Damageable>()->lastInstigator.get(), brute->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Cases, MeleeFrontTest,
                         ::testing::Values(FrontCase{"FacingRight", false, 1, 0},
                                           FrontCase{"FacingLeft", true, 0, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The brute faces right throughout; the side searched comes from the argument. A target at -0.8 is
// therefore seen when asked with false.
TEST_F(EnemyMeleeAttackTest, TheReachTestLooksOnlyAheadAndOnlyAsFarAsTheReach) {
    struct Case {
        float targetX;
        bool facingRight;
        bool seen;
    };
    const std::vector<Case> cases{
        {0.8f, true, true}, {0.8f, false, false}, {1.5f, true, false}, {-0.8f, false, true}};
    EnemyMeleeAttack* brute = MakeBrute(false);
    for (const Case& c : cases) {
        GameObject* t = Target("Hero", c.targetX);
        engine.Step();
        EXPECT_EQ(brute->CheckPlayer(c.facingRight), c.seen) << c.targetX << " " << c.facingRight;
        // Switched off so that it cannot be found in the next case.
        t->SetActive(false);
    }
}

TEST_F(EnemyMeleeAttackTest, AnAttackWaitsItsRateOnTheGameClock) {
    EnemyMeleeAttack* brute = MakeBrute(false);
    // 70 frames bring the clock past the 1 s rate before the first question.
    engine.Run(70);
    EXPECT_TRUE(brute->AllowAction());
    brute->Action();
    EXPECT_FLOAT_EQ(brute->lastShoot, Time::time());
    // 59 frames fall just short of the rate and two more pass it.
    engine.Run(59);
    EXPECT_FALSE(brute->AllowAction());
    engine.Run(2);
    EXPECT_TRUE(brute->AllowAction());
}

}  // namespace
}  // namespace df::test

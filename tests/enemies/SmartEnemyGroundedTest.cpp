/*
 * Runs one enemy through a simulated world frame by frame and compares its position, state and
 * lifetime with what its settings should produce. The usual path is Setup, which lays a floor,
 * places the hero, creates the enemy with its fields filled in by a callback and then begins play;
 * after that a test steps the engine and reads the enemy. Sixty frames make one second, so waits
 * are checked just before and just after they should end. A hero at x = -20 is far behind a
 * right-facing enemy, which keeps him out of tests that are not about him.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "LogCapture.h"
#include "enemies/attacks/EnemyMeleeAttack.h"
#include "platform/core/Mathf.h"

namespace df::test {
namespace {

using Configure = std::function<void(SmartEnemyGrounded&)>;

class SmartEnemyGroundedTest : public EnemyWorld {
  protected:
    // A floor, the hero at `heroAt`, one enemy at `at`, and play begun.
    SmartEnemyGrounded* Setup(Vector2 at, Vector2 heroAt, const Configure& configure = {},
                              bool facingLeft = false, bool floor = true) {
        // Tests with a ledge or a lake pass false and lay their own ground first, because the
        // standard floor would close the gap or cover the water.
        if (floor) {
            Floor();
        }
        MakeHero(heroAt);
        // The callback goes in with the creation and Begin comes after it, so the settings are in
        // place before the first frame of play.
        SmartEnemyGrounded* e = MakeEnemy<SmartEnemyGrounded>(at, configure, facingLeft);
        Begin();
        return e;
    }
    // Moves the hero in one jump, so a test can change his side or distance between two frames.
    void PutHero(Vector2 at) { hero->transform()->SetPosition({at.x, at.y, 0}); }
};

// Returns a callback for Setup or MakeEnemy. The limits are distances from the starting point:
// Patroller(2, 3) on an enemy at x = 0 gives a walk from -2 to 3. They are captured by value
// because the callback outlives this call. Attacks are off, so only movement is left to observe.
Configure Patroller(float left, float right) {
    return [=](SmartEnemyGrounded& e) {
        e.patrolLimitLeft = left;
        e.patrolLimitRight = right;
        e.attackType = ATTACKTYPE::NONE;
    };
}

TEST_F(SmartEnemyGroundedTest, PatrolsBetweenItsLimitsPausingAtEachEnd) {
    SmartEnemyGrounded* e = Setup({0, 0}, {-20, 0}, [](SmartEnemyGrounded& en) {
        Patroller(2, 3)(en);
        en.waitingTurn = 0.5f;
    });
    // Both start at the enemy's own x, so an enemy that never walks left leaves minX at 0 and
    // fails the check against -2.
    float maxX = 0, minX = 0;
    // -1 means not seen yet; each is written once, so a later wait or turn cannot replace the
    // first.
    int waitStart = -1, turnedAt = -1;
    // At the walker's 1.5 units a second: 2 s out, the wait, 3.3 s back.
    for (int f = 0; f < 7 * 60; ++f) {
        engine.Step();
        maxX = std::max(maxX, X(e));
        minX = std::min(minX, X(e));
        if (waitStart < 0 && e->isWaiting) {
            waitStart = f;
        }
        if (turnedAt < 0 && !e->isFacingRight()) {
            turnedAt = f;
        }
    }
    // The limit is noticed only after it is crossed. One frame at 1.5 units a second covers 0.025,
    // so an overshoot below 0.1 is a few frames at most.
    EXPECT_GT(maxX, 3.0f);
    EXPECT_LT(maxX, 3.1f);
    EXPECT_LE(minX, -2.0f);
    EXPECT_GT(minX, -2.1f);
    ASSERT_GE(waitStart, 0);
    EXPECT_NEAR(turnedAt - waitStart, 30, 2);  // waitingTurn 0.5 s
    EXPECT_NEAR(Y(e), 0, 0.02f);
}

// Limits of 10 lie far beyond the wall at 1.5, so reaching a limit cannot be what turns the enemy.
TEST_F(SmartEnemyGroundedTest, TurnsAtAWall) {
    Wall(1.5f);
    SmartEnemyGrounded* e = Setup({0, 0}, {-20, 0}, Patroller(10, 10));
    float maxX = 0;
    const int turned = StepUntil(
        [&] {
            // The condition doubles as a sampler: it notes the furthest x on each check, up to the
            // turn.
            maxX = std::max(maxX, X(e));
            return !e->isFacingRight();
        },
        180);
    ASSERT_GT(turned, 0);
    // X is the middle of the box, so it stops half a box short of the wall's face.
    EXPECT_NEAR(maxX, 1.5f - kBox / 2, 0.03f);
    StepSeconds(0.5f);
    EXPECT_LT(X(e), maxX - 0.3f);
}

// The ground ends at x = 2, well inside the patrol limits of 10. The same patrol is run twice, and
// only canBeFallDown differs between the two enemies.
TEST_F(SmartEnemyGroundedTest, WaitsAtALedgeThenTurnsUnlessItMayFall) {
    Floor(-30, 2);
    SmartEnemyGrounded* careful = Setup({0, 0}, {-20, 0}, Patroller(10, 10), false, false);
    float maxX = 0;
    const int turned = StepUntil(
        [&] {
            maxX = std::max(maxX, X(careful));
            return !careful->isFacingRight();
        },
        180);
    ASSERT_GT(turned, 0);
    // The front edge of the box may reach over the ledge by less than 0.2 before the enemy turns.
    EXPECT_LT(maxX + kBox / 2, 2.2f);
    EXPECT_NEAR(Y(careful), 0, 0.02f);

    auto bold = Patroller(10, 10);
    SmartEnemyGrounded* faller = MakeEnemy<SmartEnemyGrounded>({0, 0}, [&](SmartEnemyGrounded& e) {
        bold(e);
        e.canBeFallDown = true;
    });
    // Two seconds at 1.5 units a second cover 3 units, so the edge at 2 is passed with time left
    // to fall.
    StepSeconds(2);
    EXPECT_LT(Y(faller), -1.0f);
}

TEST_F(SmartEnemyGroundedTest, NoticesTheHeroAheadWaitsTheWarningThenFollows) {
    SmartEnemyGrounded* e = Setup({0, 0}, {3, 0}, [](SmartEnemyGrounded& en) {
        en.attackType = ATTACKTYPE::NONE;
        en.delayAttackWhenDetectPlayer = 0.5f;
    });
    engine.Step();
    ASSERT_TRUE(e->isPlayerDetected);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
    const float x0 = X(e);
    StepSeconds(0.4f);
    EXPECT_NEAR(X(e), x0, 0.01f);
    StepSeconds(0.6f);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
    EXPECT_GT(X(e), x0 + 0.5f);

    // The hero jumps behind it: it turns and follows.
    PutHero({X(e) - 3, 0});
    // One frame is enough to turn. A hero behind would not be noticed afresh, but this one is
    // already detected, so the enemy keeps after him.
    engine.Step();
    EXPECT_FALSE(e->isFacingRight());
    const float x1 = X(e);
    StepSeconds(0.5f);
    EXPECT_LT(X(e), x1 - 0.5f);
}

// The hero is 3 units away, as in the test where he is noticed ahead; only the side differs. In 20
// frames the enemy walks about 0.5 of its 5 units, so it does not reach a turn that would bring
// him into view.
TEST_F(SmartEnemyGroundedTest, DoesNotSeeTheHeroBehindIt) {
    SmartEnemyGrounded* e = Setup({0, 0}, {-3, 0}, Patroller(5, 5));
    engine.Run(20);
    EXPECT_FALSE(e->isPlayerDetected);
}

// The hero jumps to 6.5, just over the limit of 6, and is dropped in the next frame. Stand then
// sets the speed to 0, where detection had set it to runSpeed.
TEST_F(SmartEnemyGroundedTest, LosesTheHeroBeyondTheDismissDistance) {
    SmartEnemyGrounded* e = Setup({0, 0}, {3, 0}, [](SmartEnemyGrounded& en) {
        en.attackType = ATTACKTYPE::NONE;
        en.dismissPlayerDistance = 6;
        en.dismissDetectPlayerAct = DISMISSDETECTPLAYER::Stand;
        en.detectPlayerAct = DETECTPLAYER::RunAndCheckAttack;
    });
    engine.Step();
    ASSERT_TRUE(e->isPlayerDetected);
    EXPECT_EQ(e->moveSpeed, e->runSpeed);
    PutHero({X(e) + 6.5f, 0});
    engine.Step();
    EXPECT_FALSE(e->isPlayerDetected);
    EXPECT_EQ(e->moveSpeed, 0);
}

TEST_F(SmartEnemyGroundedTest, LosesTheHeroAfterStandingIdleTooLong) {
    SmartEnemyGrounded* e = Setup({0, 0}, {3, 0}, [](SmartEnemyGrounded& en) {
        en.attackType = ATTACKTYPE::NONE;
        // A 10 s warning keeps the enemy standing for the whole test, so the 1 s limit on standing
        // runs out first, at about frame 60.
        en.delayAttackWhenDetectPlayer = 10;
        en.dismissPlayerWhenStandSecond = 1;
    });
    engine.Step();
    ASSERT_TRUE(e->isPlayerDetected);
    const int frames = StepUntil([&] { return !e->isPlayerDetected; }, 120);
    EXPECT_NEAR(frames, 60, 2);
}

// One point of damage out of 3 leaves the enemy alive, and hitBehavior NONE leaves the plain stun
// alone. Checks at 0.45 s and 0.55 s bracket the 0.5 s stun.
TEST_F(SmartEnemyGroundedTest, AHitStunsItForTheSockingTime) {
    SmartEnemyGrounded* e = Setup({0, 0}, {-20, 0}, [](SmartEnemyGrounded& en) {
        en.attackType = ATTACKTYPE::NONE;
        en.hitBehavior = HITBEHAVIOR::NONE;
        en.maxHealth = 3;
        en.patrolLimitRight = 20;
        en.sockingTime = 0.5f;
    });
    StepSeconds(0.3f);
    e->TakeDamage(1, {}, nullptr, {});
    EXPECT_TRUE(e->isSocking);
    const float x0 = X(e);
    StepSeconds(0.45f);
    EXPECT_TRUE(e->isSocking);
    // The stop is exact, with no sliding on after the hit.
    EXPECT_FLOAT_EQ(X(e), x0);
    StepSeconds(0.1f);
    EXPECT_FALSE(e->isSocking);
    StepSeconds(0.3f);
    EXPECT_GT(X(e), x0 + 0.2f);
}

// Two stuns start from one hit, 1 s and 0.3 s long. At 0.25 s both still run; at 0.35 s the
// shorter has ended and clears isSocking, although the longer has 0.65 s to go.
TEST_F(SmartEnemyGroundedTest, KnockBackAddsAShockStunAndTheFirstStunToEndFreesIt) {
    SmartEnemyGrounded* e = Setup({0, 0}, {-20, 0}, [](SmartEnemyGrounded& en) {
        en.attackType = ATTACKTYPE::NONE;
        en.hitBehavior = HITBEHAVIOR::CANKNOCKBACK;
        en.maxHealth = 3;
        en.sockingTime = 1;
        en.timeShocking = 0.3f;
    });
    engine.Step();
    e->TakeDamage(1, {}, nullptr, {});
    EXPECT_FALSE(e->isPlayerDetected);
    StepSeconds(0.25f);
    EXPECT_TRUE(e->isSocking);
    StepSeconds(0.1f);
    EXPECT_FALSE(e->isSocking);
}

TEST_F(SmartEnemyGroundedTest, DeadEnemyLosesItsBoxesAndGoesTwoSecondsLater) {
    SmartEnemyGrounded* e = Setup({0, 0}, {-20, 0}, Patroller(2, 2));
    engine.Step();
    // The Ref is taken while the enemy is alive. It tests false once the object is destroyed,
    // which a plain pointer cannot show.
    Ref<GameObject> object = e->gameObject();
    e->TakeDamage(e->maxHealth, {}, nullptr, {});
    EXPECT_TRUE(e->isDead);
    // The collider goes off within the damage call, with no frame in between, while the object
    // itself stays for 2 s.
    EXPECT_FALSE(e->GetComponent<BoxCollider2D>()->enabled());
    StepSeconds(1.9f);
    EXPECT_TRUE(object);
    StepSeconds(0.2f);
    EXPECT_FALSE(object);
}

// The effect in force at the moment of death decides how the body goes, so Freeze and Burning come
// before the lethal damage.
TEST_F(SmartEnemyGroundedTest, FrozenDeathRemovesAtOnceAndBurningDeathWhenTheBurnEnds) {
    SmartEnemyGrounded* frozen = Setup({0, 0}, {-20, 0}, Patroller(2, 2));
    SmartEnemyGrounded* burning = MakeEnemy<SmartEnemyGrounded>({5, 0}, Patroller(2, 2));
    engine.Step();
    frozen->Freeze(nullptr);
    frozen->TakeDamage(frozen->maxHealth, {}, nullptr, {});
    // The frozen enemy is deactivated and not yet destroyed, so its object can still be read here.
    EXPECT_FALSE(frozen->gameObject()->activeSelf());

    Ref<GameObject> burnt = burning->gameObject();
    burning->Burning(0, nullptr);  // timeBurn 2: the burn ends after 1 s
    burning->TakeDamage(burning->maxHealth, {}, nullptr, {});
    // Checks at 0.9 s and 1.1 s bracket the end of the burn, well before the 2 s an ordinary body
    // stays.
    StepSeconds(0.9f);
    EXPECT_TRUE(burnt);
    StepSeconds(0.2f);
    EXPECT_FALSE(burnt);
}

TEST_F(SmartEnemyGroundedTest, FreezeStopsWalkingButNotFallingAndShockHoldsItInTheAir) {
    SmartEnemyGrounded* walker = Setup({0, 0}, {-20, 0}, Patroller(10, 10));
    SmartEnemyGrounded* faller = MakeEnemy<SmartEnemyGrounded>({10, 3}, Patroller(10, 10));
    SmartEnemyGrounded* shocked = MakeEnemy<SmartEnemyGrounded>({15, 3}, Patroller(10, 10));
    engine.Step();
    // Gives the walker its speed and the two in the air time to start falling, so that each effect
    // has a motion to stop or to leave alone.
    StepSeconds(0.3f);
    walker->Freeze(nullptr);
    faller->Freeze(nullptr);
    shocked->Shoking(0, nullptr);
    // Taken after the effects are applied and before the next frame, so the comparisons below
    // cover only the time under them.
    const float wx = X(walker), fx = X(faller), fy = Y(faller), sy = Y(shocked);
    StepSeconds(0.3f);
    EXPECT_NEAR(X(walker), wx, 0.02f);  // the smoothing may still settle a hair
    EXPECT_FLOAT_EQ(X(faller), fx);
    EXPECT_LT(Y(faller), fy - 0.5f);
    // The shake jitters it around its pose without moving it away.
    EXPECT_NEAR(Y(shocked), sy, 0.25f);
}

// The flyer aims for a point 1.2 to the hero's near side and 1 above his feet: feet at (6, 0) give
// (4.8, 1). Attack checks stay off on the way and come on near that point.
TEST_F(SmartEnemyGroundedTest, FlyingChaserHeadsBesideTheHeroAndAttacksOnlyThere) {
    SmartEnemyGrounded* e = Setup({0, 3}, {6, 0}, [](SmartEnemyGrounded& en) {
        en.enemyType = ENEMYTYPE::FLY;
        en.startAction = STARTACTION::CHASING;
        en.attackType = ATTACKTYPE::NONE;
    });
    engine.Run(3);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
    EXPECT_FALSE(e->allowCheckAttack);
    const Vector2 target = Vector2(Feet(hero).x - 1.2f, Feet(hero).y + 1);
    const int frames = StepUntil([&] { return e->allowCheckAttack; }, 180);
    ASSERT_GT(frames, 0);
    EXPECT_LT(std::abs(X(e) - target.x), 0.3f);
    // A further second shows that it settles at the point and does not fly on into the hero.
    StepSeconds(1);
    EXPECT_NEAR(X(e), target.x, 0.1f);
    EXPECT_NEAR(Y(e), target.y, 0.1f);
}

TEST_F(SmartEnemyGroundedTest, WaterChaserStopsRisingAtTheSurface) {
    // The ledge spans x from 6 to 10 with its top at 1, and is laid before Setup so that the hero
    // at (8, 1) has ground under him.
    Solid("Ledge", {8, 0.5f}, {4, 1});
    GameObject* lake = Solid("Lake", {-2, -2}, {12, 4}, "Water");
    // As a trigger the lake can be detected without pushing the enemy out of it.
    lake->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    SmartEnemyGrounded* e = Setup(
        {0, -3}, {8, 1},
        [](SmartEnemyGrounded& en) {
            en.enemyType = ENEMYTYPE::INWATER;
            en.waterLayer = LayerMask::GetMask("Water");
            en.gravity = 0;
            en.startAction = STARTACTION::CHASING;
            en.attackType = ATTACKTYPE::NONE;
            en.dismissPlayerDistance = 10;  // the hero starts 8.9 away
        },
        false, false);
    // The lake's top is at y = 0, so the limit lies 1 below the surface.
    ASSERT_FLOAT_EQ(e->waterLimitUp, -1);
    float highest = Y(e);
    for (int f = 0; f < 8 * 60; ++f) {
        engine.Step();
        highest = std::max(highest, Y(e));
    }
    EXPECT_LT(highest, -1 + 0.06f);
    // The point beside the hero is at about y = 2, above the limit, so the height is held at -1
    // while x still runs on to its target.
    EXPECT_NEAR(Y(e), -1, 0.06f);
    EXPECT_NEAR(X(e), Feet(hero).x - 1.2f, 0.15f);
}

TEST_F(SmartEnemyGroundedTest, ParachuteSlowsTheFallFacesTheHeroAndClosesOnLanding) {
    GameObject* canopy = GameObject::Create("Canopy");
    SmartEnemyGrounded* e = Setup({0, 0.3f}, {-9, 0}, [&](SmartEnemyGrounded& en) {
        en.startBehavior = STARTBEHAVIOR::PARACHUTE;
        en.parachuteObj = canopy;
        en.attackType = ATTACKTYPE::NONE;
    });
    // The canopy is already open before the first frame after Setup.
    EXPECT_TRUE(e->isParachute);
    EXPECT_TRUE(canopy->activeSelf());
    const float y0 = Y(e);
    engine.Step();
    EXPECT_FALSE(e->isFacingRight());
    // v ← 0.2 (v − 35 dt) each frame: about 0.15 units/s at most.
    StepSeconds(0.5f);
    // At about 0.15 units a second, half a second drops it some 0.07 units, which lies between the
    // two bounds; free fall would have landed it already.
    EXPECT_GT(Y(e), y0 - 0.1f);
    EXPECT_LT(Y(e), y0 - 0.02f);
    const int landed = StepUntil([&] { return !e->isParachute; }, 300);
    ASSERT_GT(landed, 0);
    EXPECT_FALSE(canopy->activeSelf());
    EXPECT_NEAR(Y(e), 0, 0.02f);
}

// With no warning delay the rush starts within two frames. Its direction is fixed towards a point
// 0.5 above the hero's feet: from (0, 0) to (3, 0.5) is about (0.99, 0.16) at unit length.
TEST_F(SmartEnemyGroundedTest, RusherTurnsAtTheHeroAndIsGoneTwoSecondsLater) {
    SmartEnemyGrounded* e = Setup({0, 0}, {3, 0}, [](SmartEnemyGrounded& en) {
        en.detectPlayerAct = DETECTPLAYER::RushIntoPlayer;
        en.delayAttackWhenDetectPlayer = 0;
    });
    Ref<GameObject> object = e->gameObject();
    engine.Run(2);
    ASSERT_EQ(e->enemyState, ENEMYSTATE::RUSHINTOPLAYER);
    EXPECT_FALSE(e->allowCheckAttack);
    const Vector2 aim = Vector2(3, 0.5f) - Vector2(X(e), Y(e));
    EXPECT_NEAR(e->rushIntoPlayerDirection.x, aim.normalized().x, 0.02f);
    EXPECT_NEAR(e->rushIntoPlayerDirection.y, aim.normalized().y, 0.02f);
    const float x0 = X(e);
    StepSeconds(1.9f);
    EXPECT_TRUE(object);
    EXPECT_FLOAT_EQ(X(e), x0);  // a ground rusher stands until it goes
    StepSeconds(0.2f);
    EXPECT_FALSE(object);
}

TEST_F(SmartEnemyGroundedTest, AlarmReactionIsNotAvailable) {
    // Capturing starts before Setup, so messages from the enemy's start are counted too.
    LogCapture log;
    Setup({0, 0}, {3, 0}, [](SmartEnemyGrounded& en) {
        en.detectPlayerAct = DETECTPLAYER::Alarm;
        en.attackType = ATTACKTYPE::NONE;
    });
    engine.Step();
    EXPECT_EQ(log.Count(Log::Level::Error, "No set Alarm"), 1);
}

TEST_F(SmartEnemyGroundedTest, MeleeEnemyAttacksAHeroInReachThroughItsAnimationEvent) {
    SmartEnemyGrounded* e = Setup({0, 0}, {0.9f, 0}, [](SmartEnemyGrounded& en) {
        en.attackType = ATTACKTYPE::MELEE;
        en.delayAttackWhenDetectPlayer = 0;
        // The attack is added and wired inside the callback, so the enemy has it before play
        // begins. The blow and the reach test share one point, and a reach of 1.5 covers the hero
        // at 0.9.
        auto* melee = en.gameObject()->AddComponent<EnemyMeleeAttack>();
        melee->targetPlayer = LayerMask::GetMask("Player");
        melee->checkPoint = en.GetComponent<CheckTargetHelper>()->checkPoint;
        melee->meleePoint = melee->checkPoint;
        melee->detectDistance = 1.5f;
        melee->meleeAttackZone = 1;
        melee->meleeRate = 0.5f;
    });
    const int health = hero->Health();
    const int frames = StepUntil([&] { return e->enemyState == ENEMYSTATE::ATTACK; }, 120);
    ASSERT_GT(frames, 0);
    // The test raises the animation event itself, by name. No frame passes before the health is
    // read, so the hit has to land inside this call.
    EXPECT_TRUE(e->CallOperation("AnimMeleeAttackStart"));
    EXPECT_EQ(hero->Health(), health - 1);
}

// The world is built by hand because Setup would begin play. The manager exists but has not
// started, so the enemy must stay at exactly 0 for half a second; after StartGame the same time
// carries it about 0.75.
TEST_F(SmartEnemyGroundedTest, HoldsStillUntilPlayBegins) {
    Floor();
    MakeHero({-20, 0});
    SmartEnemyGrounded* e = MakeEnemy<SmartEnemyGrounded>({0, 0}, Patroller(5, 5));
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine.Run(30);
    EXPECT_FLOAT_EQ(X(e), 0);
    gm->StartGame();
    engine.Run(30);
    EXPECT_GT(X(e), 0.5f);
}

}  // namespace
}  // namespace df::test

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/grounded/EnemyGrounded.h"
#include "enemies/patrol/EnemyMapRun.h"
#include "enemies/patrol/MonsterSimpleAI.h"
#include "platform/animation/Animator.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "session/GameManager.h"

namespace df::test {
namespace {

using GroundedConfigure = std::function<void(EnemyGrounded&)>;

class EnemyGroundedTest : public EnemyMapRun {
  protected:
    EnemyGrounded* Setup(const std::string& name, Vector2 at, Vector2 heroAt,
                         const GroundedConfigure& configure = {},
                         const std::string& map = "walled_floor") {
        Enter(map, heroAt);
        EnemyGrounded* e = Place<EnemyGrounded>(name, at, configure);
        Play();
        return e;
    }
};

GroundedConfigure GroundedFacingLeft(GroundedConfigure more = {}) {
    return [more](EnemyGrounded& e) {
        e.transform()->SetEulerAngles({0, 180, 0});
        if (more) {
            more(e);
        }
    };
}

// The brute's sensor reaches 1.2 ahead, so a hero at x = 2 never stops it.
TEST_F(EnemyGroundedTest, PatrolsBetweenItsLimitsWaitingAtEachEnd) {
    EnemyGrounded* e = Setup("GroundedBrute", {10, kFloor}, {2, kFloor});
    float maxX = 10, minX = 10;
    int waitStart = -1, turnedAt = -1;
    for (int f = 0; f < static_cast<int>(8 / kFrame); ++f) {
        engine.Step();
        maxX = std::max(maxX, X(e));
        minX = std::min(minX, X(e));
        if (waitStart < 0 && e->isWaiting) {
            waitStart = f;
        }
        if (turnedAt < 0 && !e->isFacingRight()) {
            turnedAt = f;
        }
        ASSERT_NEAR(Y(e), kFloor, 0.02f) << "frame " << f;
    }
    EXPECT_GT(maxX, 12.0f);
    EXPECT_LT(maxX, 12.1f);
    EXPECT_LT(minX, 8.0f);
    EXPECT_GT(minX, 7.9f);
    ASSERT_GE(waitStart, 0);
    EXPECT_NEAR(static_cast<float>(turnedAt - waitStart) * kFrame, 0.5f,
                2 * kFrame);  // waitingTurn
}

struct GroundedEndCase {
    const char* name;
    const char* map;
    float startX;
    bool canFall;
    float turnX;  // where it stops and turns; for a faller, where it drops
};

class EnemyGroundedEndTest : public EnemyGroundedTest,
                             public ::testing::WithParamInterface<GroundedEndCase> {};

// With far limits, a wall or a ledge ends the walk: it waits there and turns back; one that
// may fall walks off the ledge instead and lands on the floor below.
TEST_P(EnemyGroundedEndTest, AWallOrALedgeTurnsItUnlessItMayFall) {
    const GroundedEndCase& c = GetParam();
    EnemyGrounded* e = Setup(
        "GroundedBrute", {c.startX, kFloor}, {2, kFloor},
        [&](EnemyGrounded& g) {
            g.localLimitLeft = g.localLimitRight = 30;
            g.canBeFallDown = c.canFall;
        },
        c.map);
    float maxX = c.startX;
    const int turned = StepUntil(
        [&] {
            maxX = std::max(maxX, X(e));
            return !e->isFacingRight() || Y(e) < kFloor - 0.5f;
        },
        6);
    ASSERT_GT(turned, 0);
    if (c.canFall) {
        Run(1);
        EXPECT_GT(X(e), c.turnX);
        EXPECT_NEAR(Y(e), kFloor - 1, 0.02f);
        EXPECT_TRUE(e->isFacingRight());
    } else {
        EXPECT_NEAR(maxX, c.turnX, 0.4f);
        EXPECT_LT(maxX, c.turnX);
        Run(1);
        EXPECT_LT(X(e), maxX - 0.5f);
        EXPECT_NEAR(Y(e), kFloor, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EnemyGroundedEndTest,
    ::testing::Values(GroundedEndCase{"Wall", "walled_floor", 35, false, 39 - 0.35f},
                      GroundedEndCase{"Ledge", "ledge_floor", 17, false, 20},
                      GroundedEndCase{"LedgeFallen", "ledge_floor", 17, true, 20}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A standing gunner (moveSpeed 0) placed facing left keeps that facing, shoots a hero on its
// left (its first shot waits a full attackRate) and never notices one behind it.
TEST_F(EnemyGroundedTest, AStandingGunnerShootsOnlyTheWayItWasPlaced) {
    for (const float heroX : {15.0f, 25.0f}) {
        SCOPED_TRACE(heroX);
        EnemyGrounded* e = Setup("GroundedGunner", {20, kFloor}, {heroX, kFloor},
                                 GroundedFacingLeft([](EnemyGrounded& g) { g.moveSpeed = 0; }));
        const int start = Hero()->Health();
        const int hurt = StepUntil([&] { return Hero()->Health() < start; }, 5);
        if (heroX < 20) {
            ASSERT_GT(hurt, 0);
            EXPECT_GE(static_cast<float>(hurt) * kFrame, e->attackRate);
        } else {
            EXPECT_EQ(hurt, -1);
        }
        EXPECT_FALSE(e->isFacingRight());
        EXPECT_NEAR(X(e), 20, 1e-4f);
    }
}

struct GroundedMeleeCase {
    const char* name;
    float zone;
    bool hits;
};

class EnemyGroundedMeleeTest : public EnemyGroundedTest,
                               public ::testing::WithParamInterface<GroundedMeleeCase> {};

// The brute's strike freezes it for meleeAttackCheckPlayer; a strike that lands holds it
// attackRate longer.
TEST_P(EnemyGroundedMeleeTest, AStrikeHoldsTheEnemyStillLongerWhenItLands) {
    EnemyGrounded* e = Setup("GroundedBrute", {10, kFloor}, {11.1f, kFloor},
                             [&](EnemyGrounded& g) { g.meleeAttackZone = GetParam().zone; });
    const int start = Hero()->Health();
    ASSERT_GT(StepUntil([&] { return !e->isPlaying; }, 3), 0);
    const float heldAt = X(e);
    const int held = StepUntil([&] { return e->isPlaying; }, 3);
    ASSERT_GT(held, 0);
    const float expected = e->meleeAttackCheckPlayer + (GetParam().hits ? e->attackRate : 0);
    EXPECT_NEAR(static_cast<float>(held) * kFrame, expected, 2 * kFrame);
    EXPECT_NEAR(X(e), heldAt, 1e-4f);
    EXPECT_EQ(Hero()->Health() < start, GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(Strikes, EnemyGroundedMeleeTest,
                         ::testing::Values(GroundedMeleeCase{"Lands", 0.5f, true},
                                           GroundedMeleeCase{"Misses", 0.1f, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct GroundedWeaponCase {
    const char* name;
    const char* templ;
    float heroAhead;
};

class EnemyGroundedWeaponTest : public EnemyGroundedTest,
                                public ::testing::WithParamInterface<GroundedWeaponCase> {};

// Each shipped grounded enemy reaches a hero in front of it with its own weapon (the club,
// the shot that leaves on the animation's event, the grenade, the cannon's arrow), and the
// level logs nothing wrong.
TEST_P(EnemyGroundedWeaponTest, TheWeaponHurtsTheHeroInFront) {
    LogCapture log;
    Setup(GetParam().templ, {12, kFloor}, {12 + GetParam().heroAhead, kFloor});
    const int start = Hero()->Health();
    EXPECT_GT(StepUntil([&] { return Hero()->Health() < start; }, 8), 0);
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
    for (const std::string& w : log.Warnings()) {
        EXPECT_EQ(w.find("content"), std::string::npos) << w;
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, EnemyGroundedWeaponTest,
                         ::testing::Values(GroundedWeaponCase{"Club", "GroundedBrute", 1.0f},
                                           GroundedWeaponCase{"Shot", "GroundedGunner", 5},
                                           GroundedWeaponCase{"Grenade", "GroundedGrenadier", 4},
                                           GroundedWeaponCase{"Cannon", "GroundedCannoneer", 5}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The summoner keeps at most maxSpawnActive of its summons alive; once one is gone a later
// attack summons again.
TEST_F(EnemyGroundedTest, TheSummonerKeepsItsSummonsToTheLimit) {
    EnemyGrounded* e = Setup("GroundedSummoner", {20, kFloor}, {27.5f, kFloor});
    ASSERT_EQ(e->maxSpawnActive, 2);
    auto summons = [&] { return engine.FindObjectsOfType<MonsterSimpleAI>(); };
    ASSERT_GT(StepUntil([&] { return summons().size() == 2; }, 10), 0);
    Run(2 * e->attackRate);
    ASSERT_EQ(summons().size(), 2u);
    Engine::Current().Destroy(summons().front()->gameObject());
    engine.Step();
    ASSERT_EQ(summons().size(), 1u);
    EXPECT_GT(StepUntil([&] { return summons().size() == 2; }, 2 * e->attackRate), 0);
}

// A hit that leaves it alive stuns it for sockingTime: it stands, then patrols on.
TEST_F(EnemyGroundedTest, AHitStunsItForItsSockingTime) {
    EnemyGrounded* e = Setup("GroundedBrute", {10, kFloor}, {2, kFloor});
    Run(0.5f);
    e->TakeDamage(50, {0, 0}, Hero()->gameObject(), Vector3::zero());
    EXPECT_FLOAT_EQ(e->currentHealth, e->health - 50);
    ASSERT_FALSE(e->isDead);
    engine.Step();
    const float at = X(e);
    const int moved = StepUntil([&] { return std::fabs(X(e) - at) > 1e-4f; }, 2);
    ASSERT_GT(moved, 0);
    EXPECT_NEAR(static_cast<float>(moved) * kFrame, e->sockingTime, 3 * kFrame);
}

struct GroundedDeathCase {
    const char* name;
    DIEBEHAVIOR behavior;
};

class EnemyGroundedDeathTest : public EnemyGroundedTest,
                               public ::testing::WithParamInterface<GroundedDeathCase> {};

// A fatal hit stops it and switches its box off; a blow-up removes it at once over a pooled
// explosion, the others a second later, a faller after being thrown up and dropping through
// the floor.
TEST_P(EnemyGroundedDeathTest, EachDeathKindRemovesItItsOwnWay) {
    const DIEBEHAVIOR kind = GetParam().behavior;
    EnemyGrounded* e = Setup("GroundedBrute", {10, kFloor}, {2, kFloor},
                             [&](EnemyGrounded& g) { g.dieBehavior = kind; });
    Run(0.5f);
    Ref<GameObject> body(e->gameObject());
    e->TakeDamage(1000, {0, 0}, Hero()->gameObject(), Vector3::zero());
    if (kind == DIEBEHAVIOR::BLOWUP) {
        engine.Step();
        EXPECT_FALSE(body);
        return;
    }
    ASSERT_TRUE(e->isDead);
    EXPECT_FALSE(e->GetComponent<BoxCollider2D>()->enabled());
    float top = Y(e);
    for (int f = 0; f < static_cast<int>(0.9f / kFrame); ++f) {
        engine.Step();
        top = std::max(top, Y(e));
    }
    ASSERT_TRUE(body);
    if (kind == DIEBEHAVIOR::FALLOUT) {
        EXPECT_GT(top, kFloor + 0.5f);
        EXPECT_LT(Y(e), kFloor - 0.5f);
    } else {
        EXPECT_NEAR(Y(e), kFloor, 0.02f);
    }
    Run(0.2f);
    EXPECT_FALSE(body);
}

INSTANTIATE_TEST_SUITE_P(Deaths, EnemyGroundedDeathTest,
                         ::testing::Values(GroundedDeathCase{"Normal", DIEBEHAVIOR::NORMAL},
                                           GroundedDeathCase{"BlowUp", DIEBEHAVIOR::BLOWUP},
                                           GroundedDeathCase{"FallOut", DIEBEHAVIOR::FALLOUT}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A block bumped into it kills it whatever its health.
TEST_F(EnemyGroundedTest, ABlockKillsItOutright) {
    EnemyGrounded* e = Setup("GroundedBrute", {10, kFloor}, {2, kFloor});
    GameObject* block = PlaceShippedTemplate("templates/items/BrickBlock", {30, 6});
    ASSERT_NE(block, nullptr);
    Run(0.2f);
    e->TakeDamage(1, {0, 0}, block, Vector3::zero());
    EXPECT_TRUE(e->isDead);
    EXPECT_GT(e->currentHealth, 0);
}

// The level's stop-moving events freeze it, animation and all, and let it go again.
TEST_F(EnemyGroundedTest, StopMovingFreezesItUntilReleased) {
    EnemyGrounded* e = Setup("GroundedBrute", {10, kFloor}, {2, kFloor});
    Run(0.3f);
    GameManager::Broadcast([](IListener& l) { l.IOnStopMovingOn(); });
    const float at = X(e);
    Run(1);
    EXPECT_NEAR(X(e), at, 1e-4f);
    EXPECT_FALSE(e->GetComponent<Animator>()->enabled());
    GameManager::Broadcast([](IListener& l) { l.IOnStopMovingOff(); });
    Run(0.5f);
    EXPECT_GT(std::fabs(X(e) - at), 0.3f);
    EXPECT_TRUE(e->GetComponent<Animator>()->enabled());
}

}  // namespace
}  // namespace df::test

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "enemies/patrol/BirdAI.h"
#include "enemies/patrol/EnemyAI.h"
#include "enemies/patrol/EnemyMapRun.h"
#include "enemies/patrol/MonsterSimpleAI.h"
#include "enemies/patrol/MonsterSnail.h"
#include "platform/animation/Animator.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "player/SimpleProjectile.h"

namespace df::test {
namespace {

using PatrolConfigure = std::function<void(EnemyAI&)>;

class EnemyAITest : public EnemyMapRun {
  protected:
    EnemyAI* Setup(const std::string& name, Vector2 at, Vector2 heroAt,
                   const PatrolConfigure& configure = {}, const std::string& map = "walled_floor") {
        Enter(map, heroAt);
        EnemyAI* e = Place<EnemyAI>(name, at, configure);
        Play();
        return e;
    }
    static float ScaleX(const Component* c) { return c->transform()->localScale().x; }
    // A dart's hit: whatever it carries, it counts as one hit.
    void Hit(EnemyAI* e, int damage = 50) {
        e->TakeDamage(damage, {0, 0}, Hero()->gameObject(), Vector3::zero());
    }
};

struct PatrolTurnCase {
    const char* name;
    const char* templ;
    const char* map;
    float startX;
    float leftEnd;   // where it turns walking left
    float rightEnd;  // and walking right
};

class PatrolTurnTest : public EnemyAITest, public ::testing::WithParamInterface<PatrolTurnCase> {};

// Each walker of the family starts walking left facing left (a positive horizontal scale),
// turns back at a wall or a ledge by mirroring itself, and turns again at the other end.
TEST_P(PatrolTurnTest, WalksLeftAndTurnsAtWallsAndLedges) {
    const PatrolTurnCase& c = GetParam();
    EnemyAI* e = Setup(
        c.templ, {c.startX, kFloor}, {35, kFloor}, [](EnemyAI& a) { a.moveSpeed = 4; }, c.map);
    EXPECT_GT(ScaleX(e), 0);
    float minX = c.startX, maxX = c.startX;
    ASSERT_GT(StepUntil(
                  [&] {
                      minX = std::min(minX, X(e));
                      return ScaleX(e) < 0;
                  },
                  6),
              0);
    EXPECT_NEAR(minX, c.leftEnd, 0.6f);
    EXPECT_GT(minX, c.leftEnd);
    EXPECT_GT(e->_direction.x, 0);
    ASSERT_GT(StepUntil(
                  [&] {
                      maxX = std::max(maxX, X(e));
                      return ScaleX(e) > 0;
                  },
                  12),
              0);
    EXPECT_NEAR(maxX, c.rightEnd, 0.6f);
    EXPECT_LT(maxX, c.rightEnd);
    EXPECT_NEAR(Y(e), kFloor, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Walkers, PatrolTurnTest,
    ::testing::Values(PatrolTurnCase{"HedgehogWalls", "PatrolHedgehog", "walled_floor", 6, 1, 39},
                      PatrolTurnCase{"BeetleLedges", "PatrolBeetle", "ledge_floor", 15, 10, 20},
                      PatrolTurnCase{"SnailLedges", "PatrolSnail", "ledge_floor", 15, 10, 20}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// One that ignores the ground ahead walks off the ledge and falls under its gravity.
TEST_F(EnemyAITest, IgnoringTheGroundAheadItWalksOffTheLedge) {
    EnemyAI* e = Setup(
        "PatrolHedgehog", {12, kFloor}, {35, kFloor},
        [](EnemyAI& a) { a.ignoreCheckGroundAhead = true; }, "ledge_floor");
    ASSERT_GT(StepUntil([&] { return Y(e) < kFloor - 0.9f; }, 4), 0);
    EXPECT_LT(X(e), 10);
    EXPECT_GT(ScaleX(e), 0);
}

// The beetle spits along its way at most once a fireRate, only at a hero the ray meets first.
TEST_F(EnemyAITest, TheShooterFiresAlongItsWayAtItsRate) {
    for (const float heroX : {16.0f, 24.0f}) {
        SCOPED_TRACE(heroX);
        EnemyAI* e = Setup("PatrolBeetle", {20, kFloor}, {heroX, kFloor},
                           [](EnemyAI& a) { a.moveSpeed = 0; });
        std::vector<int> shots;
        size_t live = 0;
        for (int f = 0; f < static_cast<int>(5 / kFrame); ++f) {
            engine.Step();
            const size_t now = engine.FindObjectsOfType<SimpleProjectile>().size();
            if (now > live) {
                shots.push_back(f);
            }
            live = now;
        }
        if (heroX < 20) {
            ASSERT_EQ(shots.size(), 2u);  // at fireRate and twice fireRate
            EXPECT_NEAR(static_cast<float>(shots[0]) * kFrame, e->fireRate, 2 * kFrame);
            EXPECT_NEAR(static_cast<float>(shots[1] - shots[0]) * kFrame, e->fireRate, 2 * kFrame);
        } else {
            EXPECT_TRUE(shots.empty());
        }
    }
}

// A hit that leaves it alive pauses it for 0.35 s, then it walks on.
TEST_F(EnemyAITest, AHitPausesItBriefly) {
    EnemyAI* e = Setup("PatrolBeetle", {20, kFloor}, {35, kFloor});
    Run(0.5f);
    Hit(e, 10);
    ASSERT_FALSE(e->isDead);
    EXPECT_FLOAT_EQ(e->currentHealth, e->health - 10);
    engine.Step();
    const float at = X(e);
    const int moved = StepUntil([&] { return std::fabs(X(e) - at) > 1e-4f; }, 2);
    ASSERT_GT(moved, 0);
    EXPECT_NEAR(static_cast<float>(moved) * kFrame, EnemyAI::kHitPause, 3 * kFrame);
}

constexpr float kFloorY = 2;  // the floor of both maps

struct PatrolDeathCase {
    const char* name;
    const char* templ;
    DIEBEHAVIOR behavior;
    int hits;
    float deadAfter;  // seconds from the fatal hit until the body is switched off
    float y = kFloorY;
};

class PatrolDeathTest : public EnemyAITest,
                        public ::testing::WithParamInterface<PatrolDeathCase> {};

// The fatal hit (hits counted for the hedgehog, health for the beetle) ends in its death at
// once for the subclasses and a pause later for a plain walker; a blow-up is gone at once,
// the others a second after dying, a faller thrown up first and dropped through the floor.
TEST_P(PatrolDeathTest, EachDeathKindRemovesItItsOwnWay) {
    const PatrolDeathCase& c = GetParam();
    EnemyAI* e =
        Setup(c.templ, {20, c.y}, {35, kFloor}, [&](EnemyAI& a) { a.dieBehavior = c.behavior; });
    Run(0.3f);
    Ref<GameObject> body(e->gameObject());
    for (int i = 0; i < c.hits; ++i) {
        ASSERT_FALSE(e->isDead);
        Hit(e);
    }
    ASSERT_TRUE(e->isDead);
    auto* box = e->GetComponent<BoxCollider2D>();
    const int off = box->enabled() ? StepUntil([&] { return !box->enabled(); }, 1) : 0;
    ASSERT_GE(off, 0);
    EXPECT_NEAR(static_cast<float>(off) * kFrame, c.deadAfter, 2 * kFrame);
    if (c.behavior == DIEBEHAVIOR::BLOWUP) {
        engine.Step();
        EXPECT_FALSE(body);
        return;
    }
    float top = Y(e);
    for (int f = 0; f < static_cast<int>(0.9f / kFrame); ++f) {
        engine.Step();
        top = std::max(top, Y(e));
    }
    ASSERT_TRUE(body);
    if (c.behavior == DIEBEHAVIOR::FALLOUT) {
        EXPECT_GT(top, c.y + 0.5f);
        EXPECT_LT(Y(e), kFloor - 0.5f);
    } else {
        EXPECT_NEAR(Y(e), c.y, 0.02f);
    }
    Run(0.2f);
    EXPECT_FALSE(body);
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, PatrolDeathTest,
    ::testing::Values(
        PatrolDeathCase{"HedgehogNormal", "PatrolHedgehog", DIEBEHAVIOR::NORMAL, 2, 0},
        PatrolDeathCase{"HedgehogBlowUp", "PatrolHedgehog", DIEBEHAVIOR::BLOWUP, 2, 0},
        PatrolDeathCase{"HedgehogFallOut", "PatrolHedgehog", DIEBEHAVIOR::FALLOUT, 2, 0},
        PatrolDeathCase{"BeetleAfterThePause", "PatrolBeetle", DIEBEHAVIOR::NORMAL, 2,
                        EnemyAI::kHitPause},
        PatrolDeathCase{"BirdFallOut", "PatrolBird", DIEBEHAVIOR::FALLOUT, 1, 0, 5}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A grenade or a bumped block kills at a touch of any damage, unless it is immortal.
TEST_F(EnemyAITest, GrenadesAndBlocksKillAnythingButTheImmortal) {
    struct Kill {
        const char* templ;
        EnemyAI::HealthType health;
        bool dies;
    };
    for (const char* killer :
         {"templates/enemies/projectiles/EnemyGrenade", "templates/items/BrickBlock"}) {
        for (const Kill k : {Kill{"PatrolBeetle", EnemyAI::HealthType::HealthAmount, true},
                             Kill{"PatrolHedgehog", EnemyAI::HealthType::HitToKill, true},
                             Kill{"PatrolHedgehog", EnemyAI::HealthType::Immortal, false}}) {
            SCOPED_TRACE(std::string(killer) + " on " + k.templ);
            EnemyAI* e = Setup(k.templ, {20, kFloor}, {35, kFloor},
                               [&](EnemyAI& a) { a.healthType = k.health; });
            GameObject* source = PlaceShippedTemplate(killer, {30, 8});
            ASSERT_NE(source, nullptr);
            Run(0.1f);
            e->TakeDamage(1, {0, 0}, source, Vector3::zero());
            EXPECT_EQ(e->isDead, k.dies);
        }
    }
}

// The snail with two hits goes into its shell on the first, shakes a second before it comes
// out 3 s later needing two hits again; a hit while in the shell kills it.
TEST_F(EnemyAITest, TheSnailHidesInItsShellAndComesOutWithItsHitsBack) {
    auto* snail = static_cast<MonsterSnail*>(Setup("PatrolSnail", {15, kFloor}, {35, kFloor}));
    ASSERT_EQ(snail->maxHitToKill, 2);
    Animator* anim = snail->GetComponent<Animator>();
    Run(0.3f);
    Hit(snail);
    EXPECT_TRUE(anim->GetBool("hit"));
    engine.Step();
    const float at = X(snail);
    const int shaking = StepUntil([&] { return anim->IsInState("Shake"); }, 3);
    EXPECT_NEAR(static_cast<float>(shaking) * kFrame, snail->timeBackToAlive - 1, 3 * kFrame);
    const int out = StepUntil([&] { return !anim->GetBool("hit"); }, 2);
    EXPECT_NEAR(static_cast<float>(shaking + out) * kFrame, snail->timeBackToAlive, 3 * kFrame);
    EXPECT_NEAR(X(snail), at, 0.01f);  // it sets off in the frame it comes out
    EXPECT_EQ(snail->currentHitLeft, 2);
    Run(0.3f);
    EXPECT_GT(std::fabs(X(snail) - at), 0.1f);

    Hit(snail);
    ASSERT_FALSE(snail->isDead);
    EXPECT_TRUE(anim->GetBool("hit"));
    Run(1);
    Hit(snail);
    EXPECT_TRUE(snail->isDead);
}

// The bird drifts until the hero enters its detector, then flies straight at him, no faster
// than chaseSpeed, facing him, until it is on him; he is hurt by its touch.
TEST_F(EnemyAITest, TheBirdDivesAtTheHeroItDetects) {
    auto* bird = static_cast<BirdAI*>(Setup("PatrolBird", {14, 5}, {6, kFloor}));
    const int start = Hero()->Health();
    ASSERT_GT(StepUntil([&] { return bird->isChasing; }, 6), 0);
    EXPECT_GT(X(bird) - 6, 0);
    EXPECT_GT(ScaleX(bird), 0);  // right of the hero, so facing left
    Vector3 last = bird->transform()->position();
    float closest = 100;
    for (int f = 0; f < static_cast<int>(3 / kFrame); ++f) {
        engine.Step();
        const Vector3 now = bird->transform()->position();
        ASSERT_LE(Vector3::Distance(now, last), bird->chaseSpeed * kFrame + 1e-3f) << f;
        last = now;
        closest = std::min(closest, Vector3::Distance(now, Hero()->transform()->position()));
    }
    EXPECT_LT(closest, bird->finishDistance + 0.1f);
    EXPECT_LT(Hero()->Health(), start);
}

TEST_F(EnemyAITest, ABirdThatMayNotChaseOnlyDrifts) {
    auto* bird = static_cast<BirdAI*>(Setup("PatrolBird", {14, 5}, {6, kFloor}, [](EnemyAI& a) {
        static_cast<BirdAI&>(a).chasePlayer = false;
    }));
    Run(8);
    EXPECT_FALSE(bird->isChasing);
    EXPECT_NEAR(Y(bird), 5, 0.02f);
}

// Once the level is won no walker of the family updates again.
TEST_F(EnemyAITest, AWonLevelStopsTheWholeFamilyForGood) {
    Enter("walled_floor", {35, kFloor});
    EnemyAI* walker = Place<EnemyAI>("PatrolHedgehog", {10, kFloor});
    EnemyAI* bird = Place<EnemyAI>("PatrolBird", {20, 5});
    Play();
    Run(0.5f);
    GameManager::Instance->GameFinish(0);
    engine.Step();
    const float walkerAt = X(walker), birdAt = X(bird);
    Run(1);
    EXPECT_FALSE(walker->enabled());
    EXPECT_FALSE(bird->enabled());
    EXPECT_NEAR(X(walker), walkerAt, 1e-4f);
    EXPECT_NEAR(X(bird), birdAt, 1e-4f);
}

}  // namespace
}  // namespace df::test

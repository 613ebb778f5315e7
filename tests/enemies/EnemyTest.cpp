/*
 * Checks the base Enemy on a small floor: damage, detection, burn, freeze and shock, the health
 * bar, removals without death, start behaviours and game over. Most tests set fields in a
 * configure callback, step the engine once so the enemy starts with them, then call its methods
 * directly. What a call changes itself is read at once, and what takes time is read after more
 * steps. Timed checks sit about 0.05 s on either side of the expected moment, so frame rounding
 * cannot decide them.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "LogCapture.h"
#include "enemies/ShakingHelper.h"
#include "enemies/attacks/EnemyBomberAttack.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "pool/SpawnSystemHelper.h"

namespace df::test {
namespace {

class EnemyTest : public EnemyWorld {
  protected:
    // A bare base enemy on the floor, started.
    Enemy* MakeBase(const std::function<void(Enemy&)>& configure = {}) {
        Floor();
        Enemy* e = MakeEnemy<Enemy>({0, 0}, configure);
        // The start must see the configured fields, so the step comes last. Tests that need more
        // set up before it call MakeEnemy themselves.
        engine.Step();
        return e;
    }
};

struct DamageCase {
    const char* name;
    int maxHealth;
    float damage;
    int healthAfter;
    bool dead;
};

class EnemyDamageTest : public EnemyTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(EnemyDamageTest, TruncatedDamageLowersHealthAndKillsAtZero) {
    const DamageCase& c = GetParam();
    Enemy* e = MakeBase([&](Enemy& en) { en.maxHealth = c.maxHealth; });
    e->TakeDamage(c.damage, {1, 2}, nullptr, {4, 5}, BulletFeature::Normal);
    EXPECT_EQ(e->currentHealth, c.healthAfter);
    EXPECT_EQ(e->isDead, c.dead);
    EXPECT_EQ(e->enemyState == ENEMYSTATE::DEATH, c.dead);
    EXPECT_EQ(e->isPlaying, !c.dead);
    // The hit point and force are expected in every case, so they are stored even when a damage of
    // 0.9 truncates to nothing.
    EXPECT_EQ(e->hitPos, Vector2(4, 5));
    EXPECT_EQ(e->knockBackForce, Vector2(1, 2));
}

// The fraction is dropped, not rounded: 2.7 counts as 2 and leaves 3 - 2 = 1. Health of exactly 0
// is already death, and it is not clamped: 1 - 50 reads -49.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyDamageTest,
                         ::testing::Values(DamageCase{"OneOfThree", 3, 1, 2, false},
                                           DamageCase{"BelowOneDoesNothing", 3, 0.9f, 3, false},
                                           DamageCase{"FractionTruncated", 3, 2.7f, 1, false},
                                           DamageCase{"ExactKill", 3, 3, 0, true},
                                           DamageCase{"Overkill", 1, 50, -49, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(EnemyTest, DamageEntryHitsAtTheEnemysOwnPosition) {
    Enemy* e = MakeBase([](Enemy& en) { en.maxHealth = 5; });
    // The interface's overload takes no BulletFeature. The point (9, 9, 0) passed to it is not
    // used: the enemy's own position becomes hitPos, while the force is kept.
    ICanTakeDamage* entry = e;
    entry->TakeDamage(2, {3, 0}, nullptr, {9, 9, 0});
    EXPECT_EQ(e->currentHealth, 3);
    EXPECT_EQ(e->hitPos, Vector2(e->transform()->position()));
    EXPECT_EQ(e->knockBackForce, Vector2(3, 0));
}

TEST_F(EnemyTest, DeadOrStoppedEnemiesIgnoreDamage) {
    Enemy* e = MakeBase([](Enemy& en) { en.maxHealth = 2; });
    e->isStopping = true;
    e->TakeDamage(5.0f, {}, nullptr, {}, BulletFeature::Normal);
    EXPECT_EQ(e->currentHealth, 2);
    e->isStopping = false;
    e->TakeDamage(5.0f, {}, nullptr, {}, BulletFeature::Normal);
    ASSERT_TRUE(e->isDead);
    e->TakeDamage(5.0f, {}, nullptr, {}, BulletFeature::Normal);
    // Only the second hit counts: 2 - 5 = -3. Had the hit on the dead enemy counted too, this
    // would be -8.
    EXPECT_EQ(e->currentHealth, -3);
}

TEST_F(EnemyTest, NonLethalHitChasesTheHeroAfterOneFrameWithNoDelay) {
    Enemy* e = MakeBase([](Enemy& en) { en.maxHealth = 3; });
    e->TakeDamage(1.0f, {}, nullptr, {}, BulletFeature::Normal);
    EXPECT_TRUE(e->isPlayerDetected);
    // Detection is flagged inside the call, but the switch to WALK waits for the next frame even
    // with no delay.
    EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
    engine.Step();
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
}

TEST_F(EnemyTest, WarningIconShowsForTheDetectionDelay) {
    GameObject* icon = GameObject::Create("Icon");
    Enemy* e = MakeBase([&](Enemy& en) { en.warningIconDetectPlayer = icon; });
    EXPECT_FALSE(icon->activeSelf());
    e->DetectPlayer(0.5f);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
    // The checks at 0.45 s and 0.55 s bracket the 0.5 s delay; the enemy stays in IDLE until it
    // ends.
    StepSeconds(0.45f);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
    StepSeconds(0.1f);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
    // Already detected: a second detection starts nothing.
    e->DetectPlayer(0.5f);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
}

TEST_F(EnemyTest, AnAttackDuringTheWarningKeepsTheAttackState) {
    Enemy* e = MakeBase();
    e->DetectPlayer(0.2f);
    e->SetEnemyState(ENEMYSTATE::ATTACK);
    // At 0.3 s the 0.2 s delay has run out, and its end must not overwrite ATTACK with WALK.
    StepSeconds(0.3f);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
}

// One effect at a fixed damage per frame. The fraction is lost anew in each frame and does not add
// up: 0.5 takes nothing in 30 frames rather than 15, and 2.5 takes 2 * 30 = 60 rather than 75.
struct EffectDamageCase {
    const char* name;
    bool shock;
    float perFrame;
    int lostAfter30Frames;
};

class EnemyEffectDamageTest : public EnemyTest,
                              public ::testing::WithParamInterface<EffectDamageCase> {};

TEST_P(EnemyEffectDamageTest, EffectsDrainWholePointsEveryFrame) {
    const EffectDamageCase& c = GetParam();
    Enemy* e = MakeBase([](Enemy& en) { en.maxHealth = 100; });
    if (c.shock) {
        e->Shoking(c.perFrame, nullptr);
    } else {
        e->Burning(c.perFrame, nullptr);
    }
    engine.Run(30);
    EXPECT_EQ(e->currentHealth, 100 - c.lostAfter30Frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyEffectDamageTest,
                         ::testing::Values(EffectDamageCase{"BurnHalfNeverHurts", false, 0.5f, 0},
                                           EffectDamageCase{"BurnOne", false, 1, 30},
                                           EffectDamageCase{"BurnTwoAndAHalf", false, 2.5f, 60},
                                           EffectDamageCase{"ShockHalfNeverHurts", true, 0.5f, 0},
                                           EffectDamageCase{"ShockOne", true, 1, 30}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(EnemyTest, BurnEndsOneSecondBeforeItsTimeAndKillsAtZero) {
    Enemy* e = MakeBase([](Enemy& en) {
        en.maxHealth = 1000;
        // The burn is expected to stop one second short of timeBurn, so 2 gives about 1 s of
        // burning.
        en.timeBurn = 2;
    });
    e->Burning(1, nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::BURNING);
    // A second burn neither restarts nor changes the damage.
    StepSeconds(0.5f);
    // This comes halfway through the burn. A restart would move the end from about 1 s to 1.5 s,
    // and the NONE check at 1.05 s would fail.
    e->Burning(5, nullptr);
    EXPECT_EQ(e->damageBurningPerFrame, 1);
    StepSeconds(0.45f);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::BURNING);
    StepSeconds(0.1f);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
    const int health = e->currentHealth;
    engine.Run(10);
    EXPECT_EQ(e->currentHealth, health);

    Enemy* weak = MakeEnemy<Enemy>({5, 0}, [](Enemy& en) { en.maxHealth = 3; });
    engine.Step();
    weak->Burning(1, nullptr);
    // Three frames at 1 point each use up the 3 health. The three frames after that must leave it
    // at 0, so death also ends the drain.
    engine.Run(3);
    EXPECT_TRUE(weak->isDead);
    EXPECT_EQ(weak->enemyState, ENEMYSTATE::DEATH);
    engine.Run(3);
    EXPECT_EQ(weak->currentHealth, 0);
}

TEST_F(EnemyTest, SecondFreezeKeepsTheFirstThawTimeAndTheAnimationStops) {
    Enemy* e = MakeBase([](Enemy& en) {
        // The thaw comes a second before timeFreeze, about 4 s after the first freeze. The checks
        // fall at 2 + 1.95 = 3.95 s and at 4.05 s; a freeze restarted at 2 s would last until
        // about 6 s.
        en.timeFreeze = 5;
        en.gameObject()->AddComponent<Animator>();
    });
    Animator* anim = e->GetComponent<Animator>();
    e->Freeze(nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
    EXPECT_FALSE(anim->enabled());
    StepSeconds(2);
    e->Freeze(nullptr);
    StepSeconds(1.95f);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
    StepSeconds(0.1f);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_TRUE(anim->enabled());
}

TEST_F(EnemyTest, EachEffectReplacesTheRunningOne) {
    Enemy* e = MakeBase([](Enemy& en) { en.gameObject()->AddComponent<ShakingHelper>(); });
    auto* shaker = e->GetComponent<ShakingHelper>();
    EXPECT_FALSE(shaker->enabled());

    // No engine step runs between these calls, so each switch must be complete when the call
    // returns, including turning the shaker on for shock and off again afterwards.
    e->Burning(0, nullptr);
    e->Freeze(nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
    e->Shoking(0, nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::SHOKING);
    EXPECT_TRUE(shaker->enabled());
    EXPECT_TRUE(shaker->Shaking);
    e->Freeze(nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
    EXPECT_FALSE(shaker->enabled());
    EXPECT_FALSE(shaker->Shaking);
    e->Burning(0, nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::BURNING);
}

TEST_F(EnemyTest, EffectsThatAreNotAllowedOnlyEndTheRunningOne) {
    Enemy* e = MakeBase([](Enemy& en) {
        en.canBeFreeze = false;
        en.canBeBurn = false;
        en.canBeShock = false;
    });
    e->Freeze(nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
    e->Burning(3, nullptr);
    e->Shoking(3, nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
    engine.Run(5);
    // With maxHealth left unset this enemy has 1 health, so a single point of drain in the five
    // frames would show.
    EXPECT_EQ(e->currentHealth, 1);

    e->canBeShock = true;
    e->Shoking(0, nullptr);
    // Burning is still barred here, yet the call ends the running shock and leaves no effect at
    // all.
    e->Burning(0, nullptr);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
}

TEST_F(EnemyTest, ShockLastsItsFullTimeAndShockingHitsShockByFrameTime) {
    Enemy* e = MakeBase([](Enemy& en) {
        en.maxHealth = 1000;
        en.timeShocking = 1;
        en.gameObject()->AddComponent<ShakingHelper>();
    });
    e->TakeDamage(120.0f, {}, nullptr, {}, BulletFeature::Shocking);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::SHOKING);
    // The hit's damage is scaled by the frame time: 120 * 1/60 = 2 per frame.
    EXPECT_FLOAT_EQ(e->damageShockingPerFrame, 2.0f);
    // Shock runs for the whole timeShocking, with no second taken off as for burn and freeze:
    // still on at 0.95 s, over at 1.05 s.
    StepSeconds(0.95f);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::SHOKING);
    StepSeconds(0.1f);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_FALSE(e->GetComponent<ShakingHelper>()->enabled());
}

TEST_F(EnemyTest, HealthBarFollowsAndShowsTheHealthFraction) {
    Enemy* e = MakeBase([](Enemy& en) {
        en.maxHealth = 4;
        en.healthBarOffset = {0, 2};
    });
    ASSERT_TRUE(e->healthBar);
    GameObject* bar = e->healthBar->gameObject();
    e->transform()->SetPosition({3, 0, 0});
    // The bar catches up during a frame, so a step is needed before it reads (3, 0) plus the
    // offset (0, 2).
    engine.Step();
    EXPECT_EQ(bar->transform().position(), Vector3(3, 2, 0));
    ASSERT_TRUE(e->healthBar->healthBar);
    Transform& fill = e->healthBar->healthBar->transform();
    EXPECT_FLOAT_EQ(fill.localScale().x, 1);

    e->TakeDamage(1.0f, {}, nullptr, {}, BulletFeature::Normal);
    // 3 of 4 health left gives 0.75, and the fill is scaled within the call, without a step.
    EXPECT_FLOAT_EQ(fill.localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(e->healthBar->barImage->color.a, e->healthBar->oriBarImage.a);

    e->TakeDamage(3.0f, {}, nullptr, {}, BulletFeature::Normal);
    engine.Step();
    EXPECT_FALSE(e->healthBar);
}

TEST_F(EnemyTest, BomberKilledByDamageVanishesWithoutDying) {
    LogCapture log;
    Enemy* e = MakeBase([](Enemy& en) {
        en.attackType = ATTACKTYPE::BOMBER;
        en.gameObject()->AddComponent<EnemyBomberAttack>();
    });
    // The Ref reads as false once its object is destroyed. The plain pointer e cannot tell, so it
    // must not be used after the step below.
    Ref<GameObject> object = e->gameObject();
    // 5 damage against 1 health is lethal, but a BOMBER with its attack component is removed with
    // isDead still false.
    e->TakeDamage(5.0f, {}, nullptr, {}, BulletFeature::Normal);
    EXPECT_FALSE(e->isDead);
    engine.Step();
    EXPECT_FALSE(object);
}

TEST_F(EnemyTest, ExplosiveHitRemovesAtOnceWithoutDying) {
    Enemy* e = MakeBase();
    Ref<GameObject> object = e->gameObject();
    e->TakeDamage(1.0f, {}, nullptr, {}, BulletFeature::Explosion);
    EXPECT_FALSE(e->isDead);
    engine.Step();
    EXPECT_FALSE(object);
}

TEST_F(EnemyTest, FrozenDeathShowsTheShatterAtTheLastHit) {
    GameObject* poolObject = GameObject::Create("Pool");
    auto shard = GameObject::CreateTemplate("Shard");
    auto* pool = poolObject->AddComponent<SpawnSystemHelper>();
    pool->objectsToPreload.emplace_back(shard.get());
    pool->objectsToPreloadTimes = {1};
    Enemy* e = MakeBase([&](Enemy& en) { en.dieFrozenFX = shard.get(); });
    // The freeze has to come first, as the shatter belongs to an enemy that dies frozen. The point
    // of the lethal hit, (2, 3), then places it.
    e->Freeze(nullptr);
    e->TakeDamage(1.0f, {}, nullptr, {2, 3}, BulletFeature::Normal);
    GameObject* shown = GameObject::Find("Shard");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().position(), Vector3(2, 3, 0));
}

TEST_F(EnemyTest, BurrowingEnemySpawnsForItsDelay) {
    Enemy* e = MakeBase([](Enemy& en) {
        en.startBehavior = STARTBEHAVIOR::BURROWUP;
        en.spawnDelay = 0.5f;
    });
    EXPECT_EQ(e->enemyState, ENEMYSTATE::SPAWNING);
    // MakeBase already used one frame of the delay, so this is about 0.47 s in, still short of 0.5
    // s.
    StepSeconds(0.45f);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::SPAWNING);
    StepSeconds(0.1f);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
}

TEST_F(EnemyTest, WaterEnemyOutsideWaterSaysSo) {
    LogCapture log;
    Floor();
    GameObject* lake = Solid("Lake", {20, -2}, {6, 4}, "Water");
    lake->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto water = [](Enemy& en) {
        en.enemyType = ENEMYTYPE::INWATER;
        en.waterLayer = LayerMask::GetMask("Water");
    };
    Enemy* dry = MakeEnemy<Enemy>({0, 1}, water);
    // The name is set before the first step, because the error logged at the start carries it.
    dry->gameObject()->SetName("Fish");
    Enemy* wet = MakeEnemy<Enemy>({20, -2}, water);
    engine.Step();
    EXPECT_EQ(log.Count(Log::Level::Error, "YOU NEED PLACE THIS: Fish TO A WATER ZONE"), 1);
    // The dry enemy lies outside the lake and keeps a limit of 0, while the wet one, placed at the
    // lake's own position, takes its limit from it.
    EXPECT_EQ(dry->waterLimitUp, 0);
    EXPECT_FLOAT_EQ(wet->waterLimitUp, -1);
}

// The field after is the state expected once the game is over. An enemy that started out eating
// goes on eating even when its playerDieBehavior is IDLE.
struct GameOverCase {
    const char* name;
    PLAYERDIEBEHAVIOR behavior;
    bool eating;
    ENEMYSTATE after;
};

class EnemyGameOverTest : public EnemyTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(EnemyGameOverTest, GameOverStopsTheEnemyAndRespawnStartsIt) {
    const GameOverCase& c = GetParam();
    MakeHero({-10, 0});
    Floor();
    Enemy* e = MakeEnemy<Enemy>({0, 0}, [&](Enemy& en) {
        en.playerDieBehavior = c.behavior;
        if (c.eating) {
            en.startBehavior = STARTBEHAVIOR::EATING;
        }
    });
    Begin();
    // Set by hand so that the last check can see the respawn clear it.
    e->isPlayerDetected = true;
    gm->SetState(GameState::Dead);
    static_cast<IListener*>(e)->IGameOver();
    EXPECT_FALSE(e->isPlaying);
    EXPECT_EQ(e->enemyState, c.after);

    gm->SetState(GameState::Playing);
    static_cast<IListener*>(e)->IOnRespawn();
    EXPECT_TRUE(e->isPlaying);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
    EXPECT_FALSE(e->isPlayerDetected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyGameOverTest,
    ::testing::Values(GameOverCase{"Idles", PLAYERDIEBEHAVIOR::IDLE, false, ENEMYSTATE::IDLE},
                      GameOverCase{"Walks", PLAYERDIEBEHAVIOR::EATING, false, ENEMYSTATE::WALK},
                      GameOverCase{"KeepsEating", PLAYERDIEBEHAVIOR::IDLE, true,
                                   ENEMYSTATE::EATING}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(EnemyTest, EatingStateChangesOnlyDuringPlay) {
    MakeHero({-10, 0});
    Floor();
    Enemy* e =
        MakeEnemy<Enemy>({0, 0}, [](Enemy& en) { en.startBehavior = STARTBEHAVIOR::EATING; });
    engine.Step();
    ASSERT_EQ(e->enemyState, ENEMYSTATE::EATING);
    // The game is not in play before Begin, so this request is ignored; the same request after
    // Begin succeeds.
    e->SetEnemyState(ENEMYSTATE::WALK);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::EATING);
    Begin();
    e->SetEnemyState(ENEMYSTATE::WALK);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
}

}  // namespace
}  // namespace df::test

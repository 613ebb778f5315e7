/*
 * Checks where a caller puts its minions, when it may call again and what it does when no ground
 * lies ahead. CanCallMinion answers whether the pause is over and a place is free, while
 * CallMinion spawns or, failing that, keeps trying on later frames. listEnemy holds what was
 * spawned and is the tests' way to the minions.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/attacks/EnemyCallMinion.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace df::test {
namespace {

// A caller standing at (0, 1) above a floor whose top is at y = 0, or over a gap in it.
class EnemyCallMinionTest : public ::testing::Test {
  protected:
    EnemyCallMinionTest() : minion(GameObject::CreateTemplate("Minion")) {
        // A fixed seed makes the drawn distances the same in each run.
        Random::InitState(7);
        caller = GameObject::Create("Caller")->AddComponent<EnemyCallMinion>();
        caller->transform()->SetPosition({0, 1, 0});
        caller->minion = minion.get();
        caller->layerAsGround = LayerMask::GetMask("Ground");
    }
    static GameObject* Floor(float left, float right) {
        return Solid("Floor", {(left + right) / 2, -0.5f}, {right - left, 1});
    }

    // Declared ahead of the template, so the engine is built before it and destroyed after it.
    Engine engine;
    std::unique_ptr<GameObject> minion;
    EnemyCallMinion* caller = nullptr;
};

TEST_F(EnemyCallMinionTest, MinionsLandOnTheGroundInFrontWithinTheDistances) {
    Floor(-10, 10);
    engine.Step();
    for (const bool facingRight : {true, false}) {
        for (int i = 0; i < 20; ++i) {
            // Forty calls in a row all succeed: the pause and the limit on living minions are
            // tested by CanCallMinion, not here.
            caller->CallMinion(facingRight);
            EXPECT_FALSE(caller->isSpawning);
            const Vector3 p = caller->listEnemy.back()->transform().position();
            // Flips the sign on the left, so one range from 1 to 3 serves both sides.
            const float ahead = facingRight ? p.x : -p.x;
            EXPECT_GE(ahead, 1) << facingRight;
            EXPECT_LE(ahead, 3) << facingRight;
            // The caller stands at y = 1, but the minion is placed 0.1 above the floor's top at 0.
            EXPECT_NEAR(p.y, 0.1f, 1e-5f);
        }
    }
    EXPECT_EQ(caller->listEnemy.size(), 40u);
}

TEST_F(EnemyCallMinionTest, ACallerWaitsItsDrawnPauseAndForAFreePlace) {
    Floor(-10, 10);
    // Equal bounds leave nothing to chance: each pause is 1 s.
    caller->delayCallMin = caller->delayCallMax = 1;
    engine.Step();
    EXPECT_FALSE(caller->CanCallMinion());  // the first pause runs from the clock's start
    engine.Run(60);
    ASSERT_TRUE(caller->CanCallMinion());
    for (int i = 0; i < 3; ++i) {
        caller->CallMinion(true);
        EXPECT_FALSE(caller->CanCallMinion()) << i;  // a fresh pause after every call
        // 61 frames outlast the pause, so the refusal after the third call can only come from the
        // limit.
        engine.Run(61);
    }
    EXPECT_EQ(caller->numberEnemyLive(), 3);
    EXPECT_FALSE(caller->CanCallMinion());  // three alive: full
    // An inactive minion does not count as alive, so its place is free at once.
    caller->listEnemy[1]->SetActive(false);
    EXPECT_TRUE(caller->CanCallMinion());
    // The step lets the destruction take effect; with one inactive and one destroyed, one of three
    // is left.
    Engine::Current().Destroy(caller->listEnemy[0].get());
    engine.Step();
    EXPECT_EQ(caller->numberEnemyLive(), 1);
}

TEST_F(EnemyCallMinionTest, WithNoGroundBelowTheCallerKeepsTryingEveryTenthOfASecond) {
    Floor(-10, 0.5f);  // nothing from 1 to 3 ahead on the right
    engine.Step();
    caller->CallMinion(true);
    EXPECT_TRUE(caller->isSpawning);
    EXPECT_FALSE(caller->CanCallMinion());
    engine.Run(30);
    EXPECT_TRUE(caller->listEnemy.empty());
    EXPECT_TRUE(caller->isSpawning);
    const float arrived = Time::time();
    Floor(0.5f, 10);  // the ground arrives
    // Seven frames are about 0.117 s, enough for one try at the 0.1 s interval.
    engine.Run(7);
    ASSERT_EQ(caller->listEnemy.size(), 1u);
    EXPECT_FALSE(caller->isSpawning);
    EXPECT_GT(caller->lastCallTime, arrived);  // the pause runs from the call that landed
}

}  // namespace
}  // namespace df::test

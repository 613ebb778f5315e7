/*
 * Checks when a bomber explodes, whom the blast reaches and how often its loot drops. Attack arms
 * the bomber, a target near it then starts a 1 s fuse, and the end of the fuse or the bomber's
 * death sets off the bomb. Marks at known distances count the hits they take, and tagged loot in
 * the scene is counted to catch a second drop.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/EnemyFixture.h"
#include "enemies/attacks/EnemyBomberAttack.h"
#include "enemies/special/Miner.h"
#include "items/EnemySpawnItem.h"
#include "player/DartFixture.h"

namespace df::test {
namespace {

// A bomber enemy standing at the origin; its bomb blasts the "Player" layer, where marks
// stand at known distances.
class EnemyBomberAttackTest : public EnemyWorld {
  protected:
    EnemyBomberAttackTest()
        : bomb(GameObject::CreateTemplate("Bomb")), loot(GameObject::CreateTemplate("Loot")) {
        bomb->AddComponent<Miner>()->targetLayer = LayerMask::GetMask("Player");
        loot->SetTag("Loot");
        Floor();
    }

    // Passing false leaves the bomb null for the test of that case. The callback runs during
    // MakeEnemy and fills the local pointer, so it is set by the time it is returned.
    EnemyBomberAttack* MakeBomber(bool withBomb = true) {
        EnemyBomberAttack* bomber = nullptr;
        enemy = MakeEnemy<Enemy>({0, 0}, [&](Enemy& e) {
            e.attackType = ATTACKTYPE::BOMBER;
            e.maxHealth = 3;
            bomber = e.gameObject()->AddComponent<EnemyBomberAttack>();
            bomber->targetPlayer = LayerMask::GetMask("Player");
            bomber->enemyBomb = withBomb ? bomb.get() : nullptr;
            auto* drops = e.gameObject()->AddComponent<EnemySpawnItem>();
            // With useSpawn off the loot comes from forceSpawnObj, one known object that can be
            // counted by its tag.
            drops->useSpawn = false;
            drops->forceSpawnObj = loot.get();
        });
        engine.Step();
        return bomber;
    }
    static GameObject* Mark(const char* name, float x) {
        return MakeVictim(name, {x, 0.4f}, {0.4f, 0.8f}, "Player");
    }
    static int Hits(GameObject* o) { return o->GetComponent<Damageable>()->hits; }
    // The template carries the same tag, yet one drop counts as 1: the search does not find
    // templates.
    static size_t LootDropped() { return GameObject::FindGameObjectsWithTag("Loot").size(); }

    std::unique_ptr<GameObject> bomb;
    std::unique_ptr<GameObject> loot;
    Enemy* enemy = nullptr;
};

TEST_F(EnemyBomberAttackTest, AnArmedBomberBlinksThroughItsFuseAndBlowsUpWithItsEnemy) {
    EnemyBomberAttack* bomber = MakeBomber();
    GameObject* near = Mark("Near", 1.5f);   // inside the 2-unit trigger
    GameObject* edge = Mark("Edge", -4.5f);  // inside the 5-unit blast only
    GameObject* far = Mark("Far", 6.5f);
    // The enemy is destroyed with the blast, so its end is read through a Ref and not through the
    // enemy pointer.
    const Ref<GameObject> body = enemy->gameObject();
    engine.Run(30);
    EXPECT_FALSE(bomber->isBlowingUp);  // not armed yet

    bomber->Attack();
    engine.Step();
    EXPECT_TRUE(bomber->isBlowingUp);
    EXPECT_FALSE(bomber->allowCheckTarget);
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::IDLE);
    // With the frame above this makes 56 frames; ten more pass the 60 of the fuse.
    engine.Run(55);  // short of the 1 s fuse
    EXPECT_EQ(Hits(near), 0);
    EXPECT_TRUE(body);

    engine.Run(10);
    EXPECT_EQ(Hits(near), 1);
    EXPECT_EQ(near->GetComponent<Damageable>()->damage, 100);
    EXPECT_EQ(Hits(edge), 1);
    EXPECT_EQ(Hits(far), 0);
    EXPECT_FALSE(body);  // gone with its blast
    EXPECT_EQ(LootDropped(), 1u);
}

TEST_F(EnemyBomberAttackTest, ABomberKilledDuringItsFuseExplodesAndDropsItsItemsOnce) {
    EnemyBomberAttack* bomber = MakeBomber();
    GameObject* near = Mark("Near", 1.5f);
    bomber->Attack();
    engine.Run(20);
    ASSERT_TRUE(bomber->isBlowingUp);
    // Ten points against a health of 3 kill it about 20 frames into the fuse.
    enemy->TakeDamage(10.0f, {0, 0}, nullptr, {0, 0}, BulletFeature::Normal);
    engine.Run(90);  // well past the fuse
    // The old fuse would have ended within these frames, so a second blast or drop would show in
    // the counts.
    EXPECT_EQ(Hits(near), 1);
    EXPECT_EQ(LootDropped(), 1u);
}

// A null bomb is reported once and the fuse does not start: 120 frames, twice its length, leave
// the mark unhurt and the enemy alive.
TEST_F(EnemyBomberAttackTest, WithoutABombTheBomberSaysSoAndNeverExplodes) {
    LogCapture log;
    EnemyBomberAttack* bomber = MakeBomber(false);
    GameObject* near = Mark("Near", 1.5f);
    bomber->Attack();
    engine.Run(120);
    EXPECT_EQ(log.Count(Log::Level::Error, "MUST PLACE THE EXPLOSION BOMB"), 1);
    EXPECT_FALSE(bomber->isBlowingUp);
    EXPECT_FALSE(bomber->isBlewUp);
    EXPECT_EQ(Hits(near), 0);
    EXPECT_FALSE(enemy->isDead);
}

}  // namespace
}  // namespace df::test

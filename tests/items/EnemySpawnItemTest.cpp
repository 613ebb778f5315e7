/*
 * Checks a spawner with two kinds of drop: a number of chance rolls, and one sure item picked from
 * a list. The fixture places a lone spawner at (10, 2, 0.5), and the tests set its fields and call
 * SpawnItem directly. Results are counted by object name right after the call, except in the last
 * test, which follows an item until it expires.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/EnemySpawnItem.h"
#include "items/ItemFixture.h"
#include "items/ItemType.h"

namespace df::test {
namespace {

class EnemySpawnItemTest : public ItemTest {
  protected:
    EnemySpawnItemTest() {
        GameObject* o = GameObject::Create("Spawner");
        o->transform().SetPosition({10, 2, 0.5f});
        spawner = o->AddComponent<EnemySpawnItem>();
    }

    ItemType* ItemTemplate(const std::string& name) {
        GameObject* t = Template(name);
        // The radius decides where a fallen item comes to rest: its centre 0.2 above the floor.
        t->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        return t->AddComponent<ItemType>();
    }

    static std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> out;
        // Goes through active objects, so a template does not count although its drops bear the
        // same name.
        for (GameObject* o : Engine::Current().ActiveObjects()) {
            if (o->name() == name) {
                out.push_back(o);
            }
        }
        return out;
    }

    EnemySpawnItem* spawner = nullptr;
};

struct ChanceCase {
    std::string name;
    float chance;
    int fewest;
    int most;
};

class EnemySpawnChanceTest : public EnemySpawnItemTest,
                             public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(EnemySpawnChanceTest, EachRollDropsWithTheChance) {
    const ChanceCase& c = GetParam();
    // With the sure drop off, the count comes from the rolls alone.
    spawner->useForceSpawnItem = false;
    spawner->spawnNumber = 200;
    spawner->chanceSpawn = c.chance;
    spawner->randomChanceItem = {ItemTemplate("Coin")};
    spawner->SpawnItem();
    const int dropped = CountNamed("Coin");
    // For a chance of 0.25, 200 rolls give 50 on average with a spread of about 6, so 30 to 70
    // leaves more than three spreads on both sides. Chances 0 and 1 have to be exact.
    EXPECT_GE(dropped, c.fewest);
    EXPECT_LE(dropped, c.most);
}

INSTANTIATE_TEST_SUITE_P(Chances, EnemySpawnChanceTest,
                         ::testing::ValuesIn(std::vector<ChanceCase>{
                             {"Never", 0, 0, 0},
                             {"Quarter", 0.25f, 30, 70},
                             {"Always", 1, 200, 200},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(EnemySpawnItemTest, TheSureDropIsOneOfItsListThrownFromTheOffsetWithTheSpawnForce) {
    spawner->useSpawn = false;
    spawner->localOffset = {1, 2};
    spawner->spawnForce = {2, 4};
    spawner->forceSpawnRandomItem = {ItemTemplate("Heart"), ItemTemplate("Darts")};
    GameObject* puff = Template("Puff");
    spawner->forceSpawnObj = puff;
    // Two items share 40 picks, about 20 each, so more than 5 of both shows that the pick varies.
    for (int i = 0; i < 40; ++i) {
        spawner->SpawnItem();
    }
    const std::vector<GameObject*> hearts = Named("Heart");
    const std::vector<GameObject*> darts = Named("Darts");
    EXPECT_EQ(hearts.size() + darts.size(), 40u);
    EXPECT_GT(hearts.size(), 5u);
    EXPECT_GT(darts.size(), 5u);
    EXPECT_EQ(Named("Puff").size(), 40u);

    ItemType* item = hearts.at(0)->GetComponent<ItemType>();
    EXPECT_TRUE(item->gravity);
    EXPECT_EQ(item->forceSpawn, Vector2(2, 4));
    // The offset (1, 2) is added to the spawner's (10, 2), and its z of 0.5 is kept.
    EXPECT_EQ(hearts[0]->transform().position(), Vector3(11, 4, 0.5f));
    EXPECT_EQ(Named("Puff")[0]->transform().position(), Vector3(11, 4, 0.5f));
}

TEST_F(EnemySpawnItemTest, ChanceDropsAndTheSureDropComeTogether) {
    // Neither kind of drop is switched on here: both have to be on by default for these counts.
    spawner->spawnNumber = 3;
    spawner->chanceSpawn = 1;
    spawner->randomChanceItem = {ItemTemplate("Coin")};
    spawner->forceSpawnRandomItem = {ItemTemplate("Heart")};
    spawner->SpawnItem();
    EXPECT_EQ(CountNamed("Coin"), 3);
    EXPECT_EQ(CountNamed("Heart"), 1);
}

TEST_F(EnemySpawnItemTest, EmptyListsAndEntriesDropNothing) {
    spawner->spawnNumber = 5;
    spawner->chanceSpawn = 1;
    // The two calls swap the cases: first a null chance entry with an empty sure list, then the
    // reverse.
    spawner->randomChanceItem = {nullptr};
    spawner->forceSpawnRandomItem = {};
    spawner->SpawnItem();
    spawner->randomChanceItem = {};
    spawner->forceSpawnRandomItem = {nullptr};
    spawner->SpawnItem();
    EXPECT_EQ(engine.FindObjectsOfType<ItemType>().size(), 0u);
}

TEST_F(EnemySpawnItemTest, DroppedItemsFlyOutFallAndExpire) {
    spawner->useSpawn = false;
    spawner->forceSpawnRandomItem = {ItemTemplate("Coin")};
    spawner->SpawnItem();
    // 2 seconds are enough to land but not to expire.
    engine.Run(120);
    ASSERT_EQ(CountNamed("Coin"), 1);
    EXPECT_NEAR(Named("Coin")[0]->transform().position().y, 0.2f, 0.05f);  // on the floor
    // 6 more seconds make 8 in all, by which time the item has to have removed itself.
    engine.Run(60 * 6);
    EXPECT_EQ(CountNamed("Coin"), 0);
}

}  // namespace
}  // namespace df::test

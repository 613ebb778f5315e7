/*
 * Checks a block that counts hits, drops an item for each and finally breaks or turns to its
 * static look. The fixture gives the block a spawner with one sure drop, so the number of "Drop"
 * objects equals the hits that counted. A block takes one hit a frame, which is why the tests step
 * between hits. A table of cases covers the block types and hit counts; single tests cover the
 * debris, the enemies on top and the hero's own strike.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/Block.h"
#include "items/EnemySpawnItem.h"
#include "items/ItemFixture.h"
#include "items/ItemType.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {
namespace {

// Stands in for an enemy: remembers the hits it takes.
class Victim : public Component, public ICanTakeDamage {
  public:
    std::vector<std::pair<int, Vector2>> hits;
    void TakeDamage(int damage, Vector2 force, GameObject*, Vector3) override {
        hits.push_back({damage, force});
    }
};

class BlockTest : public ItemTest {
  protected:
    // A block whose bottom is at `bottom`, dropping one "Drop" per hit.
    Block* MakeBlock(Block::BlockTyle type, int maxHit, Vector2 bottom = {10, 2}) {
        GameObject* o = Solid("Block", {bottom.x, bottom.y + 0.5f}, {1, 1}, "Platform");
        // Solid places the object by its centre. Moving it to the bottom and shifting the collider
        // up by 0.5 leaves the solid area where it was: y = 2 to 3 for the default place.
        o->transform().SetPosition({bottom.x, bottom.y, 0});
        o->GetComponent<BoxCollider2D>()->SetOffset({0, 0.5f});
        o->AddComponent<SpriteRenderer>();
        auto* block = o->AddComponent<Block>();
        block->blockTyle = type;
        block->maxHit = maxHit;
        block->offsetCheckEnemyY = 1.1f;  // as the templates: just above the top
        block->imageBlockStatic = SpriteRef::Of(&staticLook);
        auto* spawner = o->AddComponent<EnemySpawnItem>();
        // Without the chance rolls a counted hit gives exactly one drop.
        spawner->useSpawn = false;
        GameObject* drop = Template("Drop");
        spawner->forceSpawnRandomItem = {drop->AddComponent<ItemType>()};
        // The frame lets the block start, so its visibility and hit count are set before a test
        // reads them.
        engine.Step();
        return block;
    }

    Victim* Enemy(Vector2 centre, bool isBlock = false) {
        GameObject* o = Solid("Enemy", centre, {0.4f, 0.4f}, "Enemies");
        // Gives an object on the enemy layer a Block as well, which a hit from below has to pass
        // over.
        if (isBlock) {
            o->AddComponent<Block>();
        }
        return o->AddComponent<Victim>();
    }

    Sprite staticLook;
};

struct LastHitCase {
    std::string name;
    Block::BlockTyle type;
    int maxHit;
    // Differs from maxHit where that is zero or less: -4 still takes one hit.
    int hitsTaken;  // hits until the last one
    bool visibleAtStart;
};

class BlockLastHitTest : public BlockTest, public ::testing::WithParamInterface<LastHitCase> {};

TEST_P(BlockLastHitTest, TakesItsHitsOneAFrameThenBreaksOrTurnsStatic) {
    const LastHitCase& c = GetParam();
    Block* block = MakeBlock(c.type, c.maxHit);
    auto* sprite = block->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->enabled(), c.visibleAtStart);
    GameObject* o = block->gameObject();
    for (int i = 1; i < c.hitsTaken; ++i) {
        block->BoxHit();
        block->BoxHit();  // a second probe in the same frame
        engine.Step();
        // A block with 3 hits shows 2, then 1; counting the second probe would show 1 after the
        // first round. With a single hit the loop does not run.
        EXPECT_EQ(block->currentHitLeft, c.hitsTaken - i);
        EXPECT_FALSE(block->isShowed);
    }
    block->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});  // a dart counts as a hit
    EXPECT_EQ(CountNamed("Drop"), c.hitsTaken);
    engine.Step();
    if (c.type == Block::BlockTyle::Destroyable) {
        EXPECT_EQ(CountNamed("Block"), 0);
        // The block is gone, so its pointers must not be read below.
        return;
    }
    EXPECT_EQ(o->name(), "Block");
    EXPECT_TRUE(block->isShowed);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_EQ(sprite->sprite(), &staticLook);
    // Frames pass first, so the limit of one hit a frame cannot be what stops the next hit.
    engine.Run(3);
    block->BoxHit();
    engine.Step();
    EXPECT_EQ(CountNamed("Drop"), c.hitsTaken);  // finished: no more hits
}

INSTANTIATE_TEST_SUITE_P(Types, BlockLastHitTest,
                         ::testing::ValuesIn(std::vector<LastHitCase>{
                             {"DestroyableBreaks", Block::BlockTyle::Destroyable, 1, 1, true},
                             {"RockyTakesThreeHits", Block::BlockTyle::Rocky, 3, 3, true},
                             {"HiddenShowsAtItsLastHit", Block::BlockTyle::Hidden, 2, 2, false},
                             {"ZeroHitsCountAsOne", Block::BlockTyle::Rocky, 0, 1, true},
                             {"NegativeHitsCountAsOne", Block::BlockTyle::Hidden, -4, 1, false},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(BlockTest, ABreakingBlockShowsItsPooledDebris) {
    GameObject* debris = Template("Debris");
    Pool(debris, 1);
    Block* block = MakeBlock(Block::BlockTyle::Destroyable, 1);
    block->DestroyEffect = debris;
    block->BoxHit();
    engine.Step();
    int shown = 0;
    for (GameObject* o : engine.ActiveObjects()) {
        if (o->name() == "Debris") {
            ++shown;
            // The debris appears at the block's origin, its bottom, not at its centre at y = 2.5.
            EXPECT_EQ(o->transform().position(), Vector3(10, 2, 0));
        }
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(BlockTest, AHitKillsAndPushesUpTheEnemiesOnTopButNotOtherBlocks) {
    Block* block = MakeBlock(Block::BlockTyle::Rocky, 5);
    // The block's top is at y = 3 and the check is made at 2 + 1.1 = 3.1, within this enemy's y =
    // 3.0 to 3.4.
    Victim* onTop = Enemy({10, 3.2f});
    Victim* blockInRange = Enemy({10.1f, 3.1f}, true);
    // Its left edge at x = 11.3 is well past the block's right edge at 10.5.
    Victim* aside = Enemy({11.5f, 3.2f});
    block->BoxHit();
    // Read without a step: the enemies are hit within the BoxHit call.
    ASSERT_EQ(onTop->hits.size(), 1u);
    EXPECT_EQ(onTop->hits[0].first, 10000);
    EXPECT_EQ(onTop->hits[0].second, Vector2(0, 7));
    EXPECT_TRUE(blockInRange->hits.empty());
    EXPECT_TRUE(aside->hits.empty());
}

TEST_F(BlockTest, TheHeroStrikingFromBelowCountsOneHitAlthoughThreeProbesReachIt) {
    Block* block = MakeBlock(Block::BlockTyle::Rocky, 2, {0, 2});
    hero->Jump();
    ASSERT_GT(StepUntil([&] { return block->currentHitLeft == 1; }, 40), 0);
    // Further probes would show in these frames: a second count would bring the hits left to 0.
    engine.Run(3);
    EXPECT_EQ(block->currentHitLeft, 1);
    EXPECT_EQ(CountNamed("Drop"), 1);
}

}  // namespace
}  // namespace df::test

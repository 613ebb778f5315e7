#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "items/Block.h"
#include "player/HeroFixture.h"

namespace df::test {
namespace {

class CountingBlock : public Block {
  public:
    int hits = 0;
    void BoxHit() override {
        ++hits;
        Block::BoxHit();
    }
};

struct StrikeCase {
    std::string name;
    float left;  // the block's extent; the hero's head spans -0.25 to 0.25
    float right;
    bool hidden;
    int hits;
};

std::ostream& operator<<(std::ostream& os, const StrikeCase& c) {
    return os << c.name;
}

class BlockStrikeTest : public HeroTest, public ::testing::WithParamInterface<StrikeCase> {};

// Probes go up from the centre and both corners of the head; each one that reaches the block
// strikes it once, in the frame after the head hit.
TEST_P(BlockStrikeTest, AHeadHitStrikesTheBlockOncePerProbeThatReachesIt) {
    const StrikeCase& c = GetParam();
    TileGround("Floor", -20, 20);
    GameObject* box =
        Solid("Box", {(c.left + c.right) / 2, 2.25f}, {c.right - c.left, 0.5f}, "Platform");
    if (c.hidden) {
        box->SetTag("HiddenBox");
    }
    auto* block = box->AddComponent<CountingBlock>();
    // A block that stays after its last hit, so that later strikes can be counted.
    block->blockTyle = c.hidden ? Block::BlockTyle::Hidden : Block::BlockTyle::Rocky;
    Player* hero = MakeHero({0, 0});
    engine.Run(2);

    hero->Jump();
    ASSERT_GT(StepUntil([hero] { return hero->controller->collisions.above; }, 30), 0);
    EXPECT_NEAR(Feet(hero).y + 0.8f, 2, 1e-3f);  // stopped flush under the block
    engine.Step();
    EXPECT_EQ(block->hits, c.hits);
    EXPECT_TRUE(block->isShowed);
    engine.Run(30);
    EXPECT_EQ(block->hits, c.hits);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockStrikeTest,
                         ::testing::ValuesIn(std::vector<StrikeCase>{
                             {"WideBlock", -1, 1, false, 3},
                             {"OverTheRightCorner", 0.15f, 0.75f, false, 1},
                             {"OverTheCentreAndTheRightCorner", -0.05f, 0.6f, false, 2},
                             {"HiddenBlockIsRevealed", -1, 1, true, 3},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace df::test

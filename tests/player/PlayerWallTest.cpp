#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "items/Block.h"
#include "player/HeroFixture.h"

namespace df::test {
namespace {

// A tall wall whose left face is at x = 2; the hero starts high up, 0.03 short of it.
constexpr float kWallFace = 2;
constexpr float kStartHeight = 10;
constexpr int kFramesToCatchTheWall = 3;

void PlainWall(float from = 0, float to = 40) {
    Solid("Wall", {kWallFace + 0.5f, (from + to) / 2}, {1, to - from});
}

// Blocks stacked one unit apart, as the maps place them.
void BlockWall(float from, float to) {
    for (float y = from; y < to; y += 1) {
        const float top = std::min(y + 1, to);
        Solid("Block", {kWallFace + 0.5f, (y + top) / 2}, {1, top - y})->AddComponent<Block>();
    }
}

class WallTest : public HeroTest {
  protected:
    // The hero falling beside the wall, `gap` short of it, holding toward it.
    Player* HeroBesideTheWall(float gap = 0.03f, float height = kStartHeight) {
        TileGround("Floor", -20, 20);
        Player* hero = MakeHero({kWallFace - kHalfWidth - gap, height});
        hero->MoveRight();
        return hero;
    }
    int CatchTheWall(Player* hero, int limit = 10) {
        return StepUntil([hero] { return hero->wallSliding; }, limit);
    }
};

struct SlideCase {
    std::string name;
    std::function<void(Player&)> input;
    float fallSpeed;
};

std::ostream& operator<<(std::ostream& os, const SlideCase& c) {
    return os << c.name;
}

class WallSlideTest : public WallTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(WallSlideTest, FallSpeedIsCappedFromTheSecondFrameOnTheWall) {
    const SlideCase& c = GetParam();
    PlainWall();
    Player* hero = HeroBesideTheWall();
    const int caught = CatchTheWall(hero);
    ASSERT_GT(caught, 0);
    EXPECT_LE(caught, kFramesToCatchTheWall);
    EXPECT_LT(hero->velocity.y, -0.5f);  // the first frame is not slowed yet

    c.input(*hero);
    for (int frame = 0; frame < 5; ++frame) {
        const float before = Feet(hero).y;
        engine.Step();
        EXPECT_TRUE(hero->wallSliding) << "frame " << frame;
        EXPECT_TRUE(hero->isFacingRight) << "frame " << frame;
        EXPECT_FLOAT_EQ(hero->velocity.y, -c.fallSpeed) << "frame " << frame;
        EXPECT_NEAR(before - Feet(hero).y, c.fallSpeed * kFrame, 1e-5f) << "frame " << frame;
        EXPECT_FLOAT_EQ(hero->velocity.x, 0) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, WallSlideTest,
                         ::testing::ValuesIn(std::vector<SlideCase>{
                             {"HoldingTowardTheWall", [](Player& p) { p.MoveRight(); }, 0.15f},
                             {"PushingAway", [](Player& p) { p.MoveLeft(); }, 0.3f},
                             {"NoInput", [](Player& p) { p.StopMove(); }, 0.5f},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(WallTest, WithNoInputTheHeroLetsGoTurnedAwayAndCannotCatchAWallForAFifth) {
    PlainWall();
    // Flush against the wall, so that the contact never lapses while the hero turns back: a
    // lapse would re-arm the catch at once.
    Player* hero = HeroBesideTheWall(0);
    ASSERT_GT(CatchTheWall(hero), 0);

    hero->StopMove();
    const int held = StepUntil([hero] { return !hero->wallSliding; }, 40);
    EXPECT_GE(held, 15);  // 0.25 s, or one frame more as the countdown rounds
    EXPECT_LE(held, 16);
    EXPECT_FALSE(hero->isFacingRight);

    // Turning straight back and holding toward the wall catches it only 0.2 s later.
    hero->MoveRight();
    EXPECT_TRUE(hero->isFacingRight);
    float fastestFall = 0;
    const int regrab = StepUntil(
        [&] {
            fastestFall = std::min(fastestFall, hero->velocity.y);
            return hero->wallSliding;
        },
        40);
    EXPECT_GE(regrab, 12);  // 0.2 s
    EXPECT_LE(regrab, 13);
    EXPECT_LT(fastestFall, -3 * hero->wallSlideSpeedNoHold);  // it fell freely meanwhile
}

TEST_F(WallTest, ASlideBeginsOnlyOnceTheHeroFalls) {
    PlainWall();
    Player* hero = HeroBesideTheWall(0.03f, 0);
    engine.Run(3);
    ASSERT_TRUE(hero->isGrounded());
    EXPECT_FALSE(hero->wallSliding);

    hero->Jump();
    const int caught = CatchTheWall(hero, 60);
    const int risingFrames = 24;  // 0.4 s, until the vertical speed reaches 0
    EXPECT_GE(caught, risingFrames);
    EXPECT_LE(caught, risingFrames + kFramesToCatchTheWall);
}

struct WallJumpCase {
    std::string name;
    bool wallSlideJumpUp;
    std::function<void(Player&)> input;
    Vector2 velocity;
    bool facingRight;
};

std::ostream& operator<<(std::ostream& os, const WallJumpCase& c) {
    return os << c.name;
}

class WallJumpTest : public WallTest, public ::testing::WithParamInterface<WallJumpCase> {};

// The shipped heroes' wall jumps: a climb of (4, 12) and a leap of (7, 11), away from the wall.
TEST_P(WallJumpTest, AJumpOffTheWallClimbsOnlyWhenPushingTowardIt) {
    const WallJumpCase& c = GetParam();
    PlainWall();
    TileGround("Floor", -20, 20);
    Player* hero = MakeHero({kWallFace - kHalfWidth - 0.03f, kStartHeight}, [&c](Player& p) {
        p.wallSlideJumpUp = c.wallSlideJumpUp;
        p.wallJumpClimb = {4, 12};
        p.wallLeap = {7, 11};
        p.numberOfJumpMax = 2;
    });
    hero->MoveRight();
    ASSERT_GT(CatchTheWall(hero), 0);
    engine.Step();
    c.input(*hero);

    hero->Jump();
    EXPECT_FALSE(hero->wallSliding);
    EXPECT_EQ(Vector2(hero->velocity.x, hero->velocity.y), c.velocity);
    EXPECT_EQ(hero->isFacingRight, c.facingRight);

    // Leaving a wall gives no air jump.
    engine.Run(3);
    const float rising = hero->velocity.y;
    hero->Jump();
    EXPECT_EQ(hero->velocity.y, rising);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, WallJumpTest,
    ::testing::ValuesIn(std::vector<WallJumpCase>{
        {"ClimbPushingTowardTheWall", true, [](Player& p) { p.MoveRight(); }, {-4, 12}, true},
        {"LeapWithNoInput", true, [](Player& p) { p.StopMove(); }, {-7, 11}, false},
        {"LeapPushingAway", true, [](Player& p) { p.MoveLeft(); }, {-7, 11}, false},
        {"LeapWhenClimbingIsOff", false, [](Player& p) { p.MoveRight(); }, {-7, 11}, false},
    }),
    [](const auto& caseInfo) { return caseInfo.param.name; });

struct BlockWallCase {
    std::string name;
    std::function<void()> wall;
    bool slides;
};

std::ostream& operator<<(std::ostream& os, const BlockWallCase& c) {
    return os << c.name;
}

class BlockWallTest : public WallTest, public ::testing::WithParamInterface<BlockWallCase> {};

// The wall probes sit 0.65 and 0.12 above the feet: over the eight frames the upper one looks
// between y = 10.65 and 10.25, the lower one between 10.12 and 9.72, on either side of 10.2.
TEST_P(BlockWallTest, BlocksAreNeverSlidOn) {
    const BlockWallCase& c = GetParam();
    c.wall();
    Player* hero = HeroBesideTheWall();
    bool slid = false;
    for (int frame = 0; frame < 8; ++frame) {
        engine.Step();
        slid = slid || hero->wallSliding;
    }
    EXPECT_EQ(slid, c.slides);
    EXPECT_TRUE(hero->controller->collisions.right);
    if (!c.slides) {
        EXPECT_LT(hero->velocity.y, -4);  // eight frames of free fall
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, BlockWallTest,
                         ::testing::ValuesIn(std::vector<BlockWallCase>{
                             {"PlainWall", [] { PlainWall(); }, true},
                             {"WallOfBlocks", [] { BlockWall(0, 40); }, false},
                             {"BlockAtHeadHeight",
                              [] {
                                  PlainWall(0, 10.2f);
                                  BlockWall(10.2f, 12);
                                  PlainWall(12, 40);
                              },
                              false},
                             {"BlockAtFootHeight",
                              [] {
                                  BlockWall(0, 10.2f);
                                  PlainWall(10.2f, 40);
                              },
                              false},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace df::test

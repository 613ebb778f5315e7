/*
 * Checks the hero's jumps against numbers worked out by hand: launch speeds and heights for
 * several jump shapes, the cut on an early release, the landing effect and the count of air jumps.
 * Shapes and jump counts are set through MakeHero's callback, before the hero's first step.
 * Flights are then followed frame by frame, since heights and speeds depend on the fixed frame
 * time. Where a test calls Jump or JumpOff and reads the velocity with no step between, gravity
 * has not yet changed it.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "player/HeroFixture.h"
#include "pool/SpawnSystemHelper.h"

namespace df::test {
namespace {

// The last three values follow from the first three: gravity = -2 * maxJumpHeight /
// timeToJumpApex^2, maxJumpVelocity = |gravity| * timeToJumpApex, minJumpVelocity = sqrt(2 *
// |gravity| * minJumpHeight). For the defaults that is -6 / 0.16 = -37.5, 37.5 * 0.4 = 15 and
// sqrt(75) = 8.660. A new row has to keep to this.
struct JumpShape {
    std::string name;
    float maxJumpHeight;
    float minJumpHeight;
    float timeToJumpApex;
    float gravity;
    float maxJumpVelocity;
    float minJumpVelocity;
};

std::ostream& operator<<(std::ostream& os, const JumpShape& c) {
    return os << c.name;
}

class JumpHeightTest : public HeroTest, public ::testing::WithParamInterface<JumpShape> {
  protected:
    Player* HeroOnTheFloor() {
        const JumpShape& c = GetParam();
        TileGround("Floor", -20, 20);
        Player* hero = MakeHero({0, 0}, [&c](Player& p) {
            p.maxJumpHeight = c.maxJumpHeight;
            p.minJumpHeight = c.minJumpHeight;
            p.timeToJumpApex = c.timeToJumpApex;
        });
        engine.Run(2);
        return hero;
    }

    struct Flight {
        float apex = 0;
        int apexFrame = 0;
        float fastestRise = 0;
    };
    // Follows the hero from the current frame until it stands again.
    Flight Fly(Player* hero) {
        Flight f;
        const float start = Feet(hero).y;
        // The ground is tested only after a step, so the hero may still stand when Fly is called,
        // but that first step must lift it or the flight ends at once. The limit of 240 frames, 4
        // s, keeps a hero that never lands from hanging the test.
        for (int frame = 1; frame <= 240; ++frame) {
            engine.Step();
            const float height = Feet(hero).y - start;
            if (height > f.apex) {
                f.apex = height;
                f.apexFrame = frame;
            }
            // Sampled after the step, so a launch speed set before it is seen with one frame of
            // gravity already taken off.
            f.fastestRise = std::max(f.fastestRise, hero->velocity.y);
            if (hero->isGrounded()) {
                break;
            }
        }
        return f;
    }
};

// Gravity acts before each move, so at 60 frames a second a jump of launch speed v tops out
// v / 120 short of its nominal height, at the nominal time.
TEST_P(JumpHeightTest, AFullJumpReachesItsHeightAtItsApexTime) {
    const JumpShape& c = GetParam();
    Player* hero = HeroOnTheFloor();
    ASSERT_TRUE(hero->isGrounded());
    EXPECT_NEAR(hero->gravity, c.gravity, 1e-3f);
    EXPECT_NEAR(hero->maxJumpVelocity, c.maxJumpVelocity, 1e-3f);
    EXPECT_NEAR(hero->minJumpVelocity, c.minJumpVelocity, 1e-3f);

    hero->Jump();
    EXPECT_FLOAT_EQ(hero->velocity.y, hero->maxJumpVelocity);
    const Flight f = Fly(hero);
    EXPECT_NEAR(f.apex, c.maxJumpHeight - c.maxJumpVelocity * kFrame / 2, 5e-3f);
    // At the defaults each frame takes 0.625 off a speed of 15, so it reaches 0 on frame 24 and
    // that frame adds no height. Rounding decides whether frame 23 or 24 counts as the apex; a
    // tolerance just over one frame accepts both.
    EXPECT_NEAR(static_cast<float>(f.apexFrame) * kFrame, c.timeToJumpApex, 1.01f * kFrame);
    EXPECT_TRUE(hero->isGrounded());
}

TEST_P(JumpHeightTest, ATapReleasedAtOnceIsAMinimalJump) {
    const JumpShape& c = GetParam();
    Player* hero = HeroOnTheFloor();
    // No step runs between press and release, so the first step in Fly has to deal with both.
    Keys().Press("Up");
    Keys().Release("Up");
    const Flight f = Fly(hero);
    EXPECT_LE(f.fastestRise, c.minJumpVelocity);
    // One frame takes off |gravity| / 60, at most 40 / 60 = 0.67 among these shapes, which is why
    // the margin is 0.7. A steeper shape would need a wider one.
    EXPECT_GT(f.fastestRise, c.minJumpVelocity - 0.7f);  // one frame of gravity off it
    // The speed need not reach 0 exactly on a frame here: 8.660 / 0.625 is about 13.9 frames. That
    // shifts the apex by at most |gravity| * kFrame^2 / 8, about 0.0014, well inside the
    // tolerance.
    EXPECT_NEAR(f.apex, c.minJumpHeight - c.minJumpVelocity * kFrame / 2, 5e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, JumpHeightTest,
                         ::testing::ValuesIn(std::vector<JumpShape>{
                             {"Defaults", 3, 1, 0.4f, -37.5f, 15, 8.660f},
                             {"ShippedHero", 3.2f, 1, 0.4f, -40, 16, 8.944f},
                             {"FloatyJump", 2, 0.5f, 0.5f, -16, 8, 4},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(HeroTest, LandingShowsThePooledEffectOncePerGroundContact) {
    TileGround("Floor", -20, 20);
    std::unique_ptr<GameObject> dust = GameObject::CreateTemplate("LandDust");
    // The pool is set up before the hero exists, because the hero's first landing already asks for
    // an effect.
    auto* pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
    pool->objectsToPreload = {dust.get()};
    pool->objectsToPreloadTimes = {3};
    const auto shown = [this] {
        std::vector<Vector3> at;
        for (GameObject* o : engine.roots()) {
            // Copies waiting in the pool are inactive, so only effects on show are counted.
            if (o->name() == "LandDust" && o->activeSelf()) {
                at.push_back(o->transform().position());
            }
        }
        return at;
    };
    Player* hero = MakeHero({0, 0}, [&dust](Player& p) { p.landingFX = dust.get(); });
    engine.Run(10);
    ASSERT_EQ(shown().size(), 1u);  // starting on the ground counts as a landing
    EXPECT_NEAR(shown()[0].x, 0, 1e-4f);

    hero->velocity.x = 0;
    hero->Jump();
    // The hero has to be seen off the ground first; otherwise the next wait would end at once on
    // the old contact.
    ASSERT_GT(StepUntil([hero] { return !hero->isGrounded(); }, 5), 0);
    ASSERT_GT(StepUntil([hero] { return hero->isGrounded(); }, 120), 0);
    engine.Run(10);
    EXPECT_EQ(shown().size(), 2u);
    int roots = 0;
    for (GameObject* o : engine.roots()) {
        roots += o->name() == "LandDust" ? 1 : 0;
    }
    EXPECT_EQ(roots, 3);  // nothing cloned beyond the pool
}

struct JumpReleaseCase {
    std::string name;
    float rising;
    float after;  // with the defaults minJumpVelocity is 8.660
};

class JumpReleaseTest : public HeroTest, public ::testing::WithParamInterface<JumpReleaseCase> {};

TEST_P(JumpReleaseTest, ReleasingCutsOnlyAFasterRise) {
    const JumpReleaseCase& c = GetParam();
    Player* hero = MakeHero({0, 5});
    // The hero hangs at y = 5 with no floor and no step follows, so JumpOff alone can change this
    // speed: 15 is cut to 8.660, while 5 and -3 stay.
    hero->velocity.y = c.rising;
    hero->JumpOff();
    EXPECT_NEAR(hero->velocity.y, c.after, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, JumpReleaseTest,
                         ::testing::ValuesIn(std::vector<JumpReleaseCase>{
                             {"FullJumpSpeed", 15, 8.660f},
                             {"SlowerThanAMinimalJump", 5, 5},
                             {"Falling", -3, -3},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// The jump from the ground counts towards numberOfJumpMax, so a maximum of 3 leaves two for the
// air.
struct AirJumpCase {
    int numberOfJumpMax;
    int airJumps;
};

class AirJumpTest : public HeroTest, public ::testing::WithParamInterface<AirJumpCase> {
  protected:
    // Presses jump four times, three frames apart, starting the frame after `jumpFrom`; an
    // air jump is a press that changes the vertical speed, always to minJumpVelocity.
    int AirJumps(Player* hero) {
        int jumps = 0;
        for (int press = 0; press < 4; ++press) {
            // Three frames of gravity separate the presses so that a repeated air jump shows as a
            // change: at the defaults 8.660 has dropped to 6.785 before it is set back. Pressed
            // again at once, it would leave the speed equal and go uncounted.
            engine.Run(press == 0 ? 1 : 3);
            EXPECT_FALSE(hero->isGrounded());
            const float before = hero->velocity.y;
            hero->Jump();
            if (hero->velocity.y != before) {
                EXPECT_FLOAT_EQ(hero->velocity.y, hero->minJumpVelocity);
                ++jumps;
            }
        }
        return jumps;
    }
    Player* HeroOnALedge() {
        // The floor ends at x = 1.
        TileGround("Floor", -19, 1);
        Player* hero =
            MakeHero({0, 0}, [](Player& p) { p.numberOfJumpMax = GetParam().numberOfJumpMax; });
        engine.Run(2);
        return hero;
    }
};

// The first press comes one frame after take-off, while the hero still rises at 14.4 units/s:
// an air jump then slows it to minJumpVelocity.
TEST_P(AirJumpTest, AGroundJumpAllowsOneJumpFewerThanTheMaximumInTheAir) {
    Player* hero = HeroOnALedge();
    hero->Jump();
    EXPECT_EQ(AirJumps(hero), GetParam().airJumps);
}

TEST_P(AirJumpTest, WalkingOffALedgeGivesNoAirJump) {
    Player* hero = HeroOnALedge();
    hero->MoveRight();
    // The hero stays grounded while part of its box is over the floor, so it leaves at about x =
    // 1.25, not at 1.
    ASSERT_GT(StepUntil([hero] { return !hero->isGrounded(); }, 120), 0);
    hero->StopMove();
    EXPECT_EQ(AirJumps(hero), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, AirJumpTest,
                         ::testing::Values(AirJumpCase{1, 0}, AirJumpCase{2, 1}, AirJumpCase{3, 2}),
                         [](const auto& caseInfo) {
                             return "JumpMax" + std::to_string(caseInfo.param.numberOfJumpMax);
                         });

}  // namespace
}  // namespace df::test

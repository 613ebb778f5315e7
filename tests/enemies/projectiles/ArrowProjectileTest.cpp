/*
 * Checks how an arrow flies and how it ends. Launch makes an arrow from the shared template and
 * the tests step the engine by hand, then read its isHit flag, its active flag and the damage
 * logged on marks set near its path. A strike first stops the arrow; the blast, which hurts what
 * is nearby and switches the arrow off, comes at once or some frames later.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "enemies/ArrowProjectileFixture.h"
#include "movement/LevelGeometry.h"

namespace df::test {
namespace {

// Arrows launched level at 10 units/s without gravity from the origin.
class ArrowProjectileTest : public ::testing::Test {
  protected:
    ArrowProjectile* Launch(bool destroyWhenContact = false) {
        GameObject* o =
            Engine::Current().Instantiate(*templates.arrow, {0, 0, 0}, Quaternion::identity());
        auto* a = o->GetComponent<ArrowProjectile>();
        a->destroyWhenContact = destroyWhenContact;
        a->Init({10, 0}, 0);
        return a;
    }

    // Members are built in order and destroyed in reverse, so the engine exists before the
    // templates are made and outlives them.
    Engine engine;
    ArrowTemplates templates;
};

struct EndCase {
    const char* name;
    bool intoWall;
    bool destroyWhenContact;
    int framesToEnd;  // after the strike; 0: in the frame of the strike
};

class ArrowEndTest : public ArrowProjectileTest, public ::testing::WithParamInterface<EndCase> {};

// What it struck decides how long the arrow waits before it blows up where it is.
TEST_P(ArrowEndTest, TheArrowExplodesAfterTheDelayForWhatItStruck) {
    const EndCase& k = GetParam();
    if (k.intoWall) {
        Solid("Wall", {3, 0}, {1, 4});
    } else {
        MakeMark("Victim", {3, 0}, {0.5f, 1});
    }
    // Set 0.8 above the line of flight: the arrow passes below it, so damage logged here comes
    // from the blast and not from the strike.
    HitLog* bystander = MakeMark("Bystander", {2.2f, 0.8f}, {0.2f, 0.2f});
    ArrowProjectile* arrow = Launch(k.destroyWhenContact);
    int frames = 0;
    // The limit makes a missed strike fail the assertion below instead of looping forever. At 10
    // units/s, 60 frames cover 10 units, well past the target at x = 3.
    while (!arrow->isHit && frames < 60) {
        engine.Step();
        ++frames;
    }
    ASSERT_TRUE(arrow->isHit);
    if (k.framesToEnd > 0) {
        const Vector3 stuck = arrow->transform()->position();
        // For the wall this runs 179 frames, with the arrow still waiting, and the 2 after the
        // checks reach 181, one frame of slack past the delay of 180.
        engine.Run(k.framesToEnd - 1);
        EXPECT_TRUE(arrow->gameObject()->activeSelf());
        EXPECT_TRUE(bystander->damages.empty());
        EXPECT_NEAR(arrow->transform()->position().x, stuck.x, 1e-4f);  // stopped where it struck
        engine.Run(2);
    }
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    ASSERT_EQ(bystander->damages.size(), 1u);  // within the 1-unit blast
    EXPECT_EQ(bystander->damages[0], templates.Arrow()->explosionDamage);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowEndTest,
                         ::testing::Values(EndCase{"Wall", true, false, 180},
                                           EndCase{"WallAtOnce", true, true, 0},
                                           EndCase{"Damageable", false, false, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ArrowProjectileTest, AStrikeKillsOutrightAndCountsOnce) {
    HitLog* victim = MakeMark("Victim", {3, 0}, {0.5f, 1});
    Launch();
    engine.Run(40);
    ASSERT_GE(victim->damages.size(), 1u);
    EXPECT_EQ(victim->damages[0], INT_MAX);
    // After the kill only the closing blast may follow.
    for (size_t i = 1; i < victim->damages.size(); ++i) {
        EXPECT_EQ(victim->damages[i], templates.Arrow()->explosionDamage);
    }
    EXPECT_LE(victim->damages.size(), 2u);
}

TEST_F(ArrowProjectileTest, AnArrowInAMovingWallMovesWithIt) {
    GameObject* wall = Solid("Wall", {3, 0}, {1, 4});
    ArrowProjectile* arrow = Launch();
    engine.Run(30);
    ASSERT_TRUE(arrow->isHit);
    const Vector3 before = arrow->transform()->position();
    // No frame runs between this move and the next check, so the arrow has to follow through its
    // transform and not by an update of its own.
    wall->transform().SetPosition({3, 2, 0});
    EXPECT_NEAR(arrow->transform()->position().y, before.y + 2, 1e-4f);
    engine.Run(10);
    EXPECT_NEAR(arrow->transform()->position().y, before.y + 2, 1e-4f);  // no gravity pull
}

TEST_F(ArrowProjectileTest, TheArrowPointsAlongItsFlight) {
    GameObject* o =
        Engine::Current().Instantiate(*templates.arrow, {0, 0, 0}, Quaternion::identity());
    o->GetComponent<ArrowProjectile>()->Init({5, 5}, 1);
    engine.Run(3);
    // Thrown at 45 degrees, both parts of the heading start near 0.71; the bound of 0.6 leaves
    // room for the little that gravity bends it in 3 frames.
    const Vector3 r = o->transform().right();
    EXPECT_GT(r.x, 0.6f);
    EXPECT_GT(r.y, 0.6f);
    engine.Run(60);  // past the top of the arc
    EXPECT_LT(o->transform().right().y, 0);
}

}  // namespace
}  // namespace df::test

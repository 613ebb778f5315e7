/*
 * Checks a spear trap against a hero moved by hand around its detection box: where the spears are
 * laid, when they start to move, and that a spent trap stays still. The fixture builds the ground,
 * the hero, the game manager and the trap, then takes one engine step, so the tests begin with the
 * row already standing. Firing is observed from outside: a spear counts as fired once it carries a
 * SimplePathedMoving component.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShippedBuilder.h"
#include "platform/core/Time.h"
#include "platforms/SimplePathedMoving.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"
#include "traps/SpearTrap.h"

namespace df::test {
namespace {

class SpearTrapTest : public HeroTest {
  protected:
    void SetUp() override {
        TileGround("Ground", -30, 30);
        hero = MakeHero({-10, 0});
        auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->playerLayer = LayerMask::GetMask("Player");
        gm->Player = hero;
        GameObject* o = GameObject::Create("SpearTrap");
        o->transform().SetPosition({0, 0, 0});
        trap = o->AddComponent<SpearTrap>();
        trap->spearObj = spear.get();
        trap->localWaypoints = {{0, 0, 0}, {0, 2, 0}};
        trap->checkOffset = {0, 1, 0};
        engine.Step();
    }
    // When each spear was handed its mover, by level time; -1 while it has none.
    std::vector<float> RunAndWatch(int frames) {
        // A spear that already carries a mover when the watch begins is stamped on the first frame
        // watched, so the result says "has a mover" as much as "was just fired".
        std::vector<float> shot(trap->spearList.size(), -1);
        for (int f = 0; f < frames; ++f) {
            engine.Step();
            for (size_t i = 0; i < shot.size(); ++i) {
                if (shot[i] < 0 && trap->spearList[i]->GetComponent<SimplePathedMoving>()) {
                    shot[i] = Time::time();
                }
            }
        }
        return shot;
    }

    std::unique_ptr<GameObject> spear = GameObject::CreateTemplate("Spear");
    Player* hero = nullptr;
    SpearTrap* trap = nullptr;
};

TEST_F(SpearTrapTest, LaysTheSpearsOutInARowToTheLeftWithTheFirstRaised) {
    ASSERT_EQ(trap->spearList.size(), 5u);
    EXPECT_TRUE(Near(trap->spearList[0]->transform().position(), {0, 0.5f, 0}, 1e-5f));
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_TRUE(Near(trap->spearList[i]->transform().position(),
                         {-0.3f * static_cast<float>(i), 0, 0}, 1e-5f))
            << "spear " << i;
        EXPECT_EQ(trap->spearList[i]->transform().parent(), trap->transform());
    }
}

TEST_F(SpearTrapTest, FiresOnlyOnceTheHeroIsInTheBoxThenOneAfterAnotherAndNeverAgain) {
    std::vector<float> shot = RunAndWatch(30);
    for (float t : shot) {
        EXPECT_LT(t, 0) << "fired with the hero far away";
    }
    hero->transform()->SetPosition({0, 0, 0});
    shot = RunAndWatch(90);
    ASSERT_GT(shot[0], 0);
    // The second spear waits half a second and the later ones a tenth each, so the fifth follows
    // the first by 0.5 + 3 * 0.1 = 0.8 s, well inside the 90 frames watched.
    EXPECT_NEAR(shot[1] - shot[0], 0.5f, 0.02f);
    for (size_t i = 2; i < shot.size(); ++i) {
        EXPECT_NEAR(shot[i] - shot[i - 1], 0.1f, 0.02f) << "spear " << i;
    }
    // Each spear ran its path once and rests at its end.
    EXPECT_TRUE(Near(trap->spearList[0]->transform().position(), {0, 2.5f, 0}, 1e-3f));
    // The waypoints count from where a spear was laid: the raised first one ends at 0.5 + 2 = 2.5,
    // the fifth at x = 4 * -0.3 = -1.2 and height 2.
    EXPECT_TRUE(Near(trap->spearList[4]->transform().position(), {-1.2f, 2, 0}, 1e-3f));

    hero->transform()->SetPosition({-10, 0, 0});
    engine.Run(10);
    hero->transform()->SetPosition({0, 0, 0});
    // Staying at -1 also means that the movers of the first volley are gone by now.
    shot = RunAndWatch(60);
    for (float t : shot) {
        EXPECT_LT(t, 0) << "a spent trap fired again";
    }
}

TEST_F(SpearTrapTest, TheDetectionBoxIsWhereItsOffsetPutsIt) {
    // The box is 0.5 wide around x = 0; a hero whose trigger area (0.6 wide) starts at x = 0.3
    // is not in it.
    hero->transform()->SetPosition({0.6f, 0, 0});
    std::vector<float> shot = RunAndWatch(20);
    EXPECT_LT(shot[0], 0);
    // Half of 0.6 to the left of 0.5 is 0.2, inside the box edge at 0.25.
    hero->transform()->SetPosition({0.5f, 0, 0});
    shot = RunAndWatch(20);
    EXPECT_GT(shot[0], 0);
}

}  // namespace
}  // namespace df::test

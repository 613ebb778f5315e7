/*
 * Checks that a spring throws the hero landing on it to a height set by its push, and that a box
 * resting on a distant spring leaves the hero where it stands. The fixture lays the ground alone;
 * a test places its own spring and hero.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"
#include "traps/SimpleGravityObject.h"
#include "traps/Spring.h"

namespace df::test {
namespace {

class SpringTest : public HeroTest {
  protected:
    void SetUp() override { TileGround("Ground", -20, 20); }
    Spring* PlaceSpring(float x, float pushUp) {
        // Centred at 0.25 and 0.5 tall, the spring has its top at 0.5, the level the launch height
        // is measured from.
        GameObject* o = Solid("Spring", {x, 0.25f}, {1, 0.5f});
        auto* spring = o->AddComponent<Spring>();
        spring->pushUp = pushUp;
        return spring;
    }
};

struct LaunchCase {
    float pushUp;
    float height;  // v² / 2g with the hero's gravity of 37.5
};

class SpringLaunchTest : public SpringTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(SpringLaunchTest, ThrowsTheLandingHeroToTheHeightOfItsPushAndRefillsAirJumps) {
    const LaunchCase& c = GetParam();
    PlaceSpring(0, c.pushUp);
    Player* hero = MakeHero({0, 0.8f}, [](Player& p) { p.numberOfJumpMax = 2; });
    // Emptied first, so the 2 read after the launch has to come from a refill.
    hero->numberOfJumpLeft = 0;
    float peak = Feet(hero).y;
    bool launched = false;
    for (int f = 0; f < 120; ++f) {
        engine.Step();
        if (hero->velocity.y > 1) {
            launched = true;
            EXPECT_EQ(hero->numberOfJumpLeft, 2);
        }
        peak = std::max(peak, Feet(hero).y);
        // The peak is past once the hero falls again; stopping here keeps a second launch out of
        // the measurement.
        if (launched && hero->velocity.y < -1) {
            break;
        }
    }
    ASSERT_TRUE(launched);
    // Frame-by-frame integration comes in a little under the ideal height.
    EXPECT_NEAR(peak - 0.5f, c.height, 0.2f);
}

// 10² / 75 = 1.333 and 15² / 75 = 3.
INSTANTIATE_TEST_SUITE_P(Pushes, SpringLaunchTest,
                         ::testing::Values(LaunchCase{10, 1.333f}, LaunchCase{15, 3.0f}));

TEST_F(SpringTest, ABoxRestingOnTheSpringDoesNotThrowTheHero) {
    PlaceSpring(5, 15);
    Player* hero = MakeHero({0, 0});
    GameObject::Create("GameManager")->AddComponent<GameManager>()->Player = hero;
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({5, 0.6f, 0});
    box->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    // The collider's bottom edge is level with the box's position, so the box starts 0.1 above the
    // spring's top and settles on it.
    box->GetComponent<BoxCollider2D>()->SetOffset({0, 0.4f});
    box->AddComponent<Controller2D>()->collisionMask = LayerMask::GetMask("Ground");
    box->AddComponent<SimpleGravityObject>();
    engine.Run(30);
    EXPECT_NEAR(Feet(hero).y, 0, 0.05f);
}

}  // namespace
}  // namespace df::test

/*
 * Loads the pulley template and checks that weight on one platform sinks it while the other rises
 * by the same amount. The hero or a loose box supplies the weight, and TruckleController reports
 * through its flags when the pair has stopped and whether something stands on it. The tests cover
 * the ride down, the drift back once the load leaves, and a rider lifted on the rising side. The
 * left platform is at x -2 and the right at x 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedBuilder.h"
#include "ShippedTemplate.h"
#include "movement/Controller2D.h"
#include "movement/LevelGeometry.h"
#include "platform/render/LineRenderer.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"
#include "traps/SimpleGravityObject.h"
#include "traps/TruckleController.h"

namespace df::test {
namespace pulley_test {

// The shipped pulley on a floor whose top is at 0: both platforms start at 2.5, the rising one
// stops at 4, so the sinking one bottoms out at 1.
class PulleyPairTest : public HeroTest {
  protected:
    void SetUp() override {
        TileGround("Floor", -20, 20);
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        pulley = PlaceShippedTemplate("templates/platforms/PulleyPair", {0, 0});
        ASSERT_NE(pulley, nullptr);
        controller = pulley->GetComponent<TruckleController>();
        left = pulley->transform().Find("LeftPlatform")->gameObject();
        right = pulley->transform().Find("RightPlatform")->gameObject();
    }
    Player* Hero(Vector2 feet) {
        Player* hero = MakeHero(feet);
        gm->Player = hero;
        return hero;
    }
    // A loose box as the traps make them: it falls and slides through its own controller.
    static GameObject* Box(Vector2 feet) {
        GameObject* box = GameObject::Create("Box");
        box->SetLayer(Layer("Trigger"));
        box->transform().SetPosition({feet.x, feet.y, 0});
        auto* collider = box->AddComponent<BoxCollider2D>();
        collider->SetSize({0.8f, 0.8f});
        // Half the height as offset puts the box's bottom edge at its position, so that position
        // compares directly with Top.
        collider->SetOffset({0, 0.4f});
        box->AddComponent<Controller2D>()->collisionMask =
            LayerMask::GetMask(std::vector<std::string>{"Ground", "Platform"});
        box->AddComponent<SimpleGravityObject>();
        return box;
    }
    static float Top(const GameObject* platform) { return platform->transform().position().y; }

    GameManager* gm = nullptr;
    GameObject* pulley = nullptr;
    TruckleController* controller = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

TEST_F(PulleyPairTest,
       TheHeroRidesTheLeftPlatformDownUntilTheRightReachesItsLimitThenItDriftsBack) {
    Player* hero = Hero({-2, 2.6f});
    ASSERT_GT(StepUntil([&] { return hero->isGrounded(); }, 30), 0);
    ASSERT_GT(StepUntil([&] { return controller->isLimited; }, 120), 0);
    EXPECT_NEAR(Top(right), 4, 2 * kFrame * 2);
    // The heights always add up to 5: from 2.5 + 2.5, a rise of 1.5 to 4 leaves 1 on this side.
    EXPECT_NEAR(Top(left), 1, 2 * kFrame * 2);
    EXPECT_NEAR(Feet(hero).y, Top(left), 0.05f) << "carried down on it";
    EXPECT_TRUE(hero->isGrounded());
    engine.Run(30);
    EXPECT_NEAR(Top(left), 1, 2 * kFrame * 2) << "held at the limit";

    // The rope of the left platform follows it down.
    auto* rope = pulley->transform().Find("RopeLeft")->gameObject()->GetComponent<LineRenderer>();
    ASSERT_EQ(rope->positionCount(), 2);
    EXPECT_NEAR(rope->GetPosition(1).y, Top(left), 0.05f);

    // Off to the floor on the left: the pair drifts back at its slower speed.
    Keys().Press("Left");
    ASSERT_GT(StepUntil([&] { return Feet(hero).y < 0.05f; }, 120), 0);
    Keys().Release("Left");
    // isLimited is also true at the bottom stop, so the wait needs isPlayerStand to be false as
    // well to mean the pair is back at rest.
    ASSERT_GT(StepUntil([&] { return controller->isLimited && !controller->isPlayerStand; }, 200),
              0);
    EXPECT_NEAR(Top(left), 2.5f, kFrame * 1.01f);
    EXPECT_NEAR(Top(right), 2.5f, kFrame * 1.01f);
}

TEST_F(PulleyPairTest, ABoxLeftOnAPlatformKeepsItSinkingWithTheHeroElsewhere) {
    // At x 8 the hero stands on the floor, clear of both platforms, so the box is the sole weight.
    Hero({8, 0});
    GameObject* box = Box({2, 2.6f});
    ASSERT_GT(StepUntil([&] { return controller->isLimited; }, 200), 0);
    EXPECT_TRUE(controller->isObjectStandingOn);
    EXPECT_NEAR(Top(left), 4, 2 * kFrame * 2);
    EXPECT_NEAR(Top(right), 1, 2 * kFrame * 2);
    EXPECT_NEAR(box->transform().position().y, Top(right), 0.05f);
}

TEST_F(PulleyPairTest, AHeroOnTheRisingPlatformIsLiftedWithIt) {
    Box({2, 2.6f});
    engine.Run(3);
    // The flag is set by the box too: no hero exists yet at this point.
    ASSERT_TRUE(controller->isPlayerStand);
    // The hero lands on the left after the box has claimed the right, and his weight must not turn
    // the pair round.
    Player* hero = Hero({-2, 2.6f});
    ASSERT_GT(StepUntil([&] { return controller->isLimited; }, 200), 0);
    EXPECT_NEAR(Top(left), 4, 2 * kFrame * 2);
    EXPECT_NEAR(Feet(hero).y, Top(left), 0.05f);
    EXPECT_TRUE(hero->isGrounded());
}

}  // namespace pulley_test
}  // namespace df::test

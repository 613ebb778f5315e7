/*
 * Drives the shipped hero with injected keys and direct move calls and checks how it answers:
 * which way it runs, how it drops through a one-way ledge and what the camera's bounds do to it.
 * The tests build their own world, let MakeHero start the hero, step the engine and then read the
 * hero's state. A step follows every press or release before the input is checked. The camera and
 * the game manager exist only in the tests that need them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "camera/CameraFollow.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

// Keys go down in the order of `held`. That order is all that sets the two rows with both keys
// apart, and both must give -1.
struct KeysCase {
    std::string name;
    std::vector<std::string> held;
    float inputX;
    bool facingRight;
};

std::ostream& operator<<(std::ostream& os, const KeysCase& c) {
    return os << c.name;
}

class MoveKeysTest : public HeroTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(MoveKeysTest, LeftIsTestedBeforeRight) {
    const KeysCase& c = GetParam();
    TileGround("Floor", -20, 20);
    Player* hero = MakeHero({0, 0});
    for (const std::string& key : c.held) {
        Keys().Press(key);
    }
    engine.Run(10);
    EXPECT_EQ(hero->input.x, c.inputX);
    EXPECT_EQ(hero->isFacingRight, c.facingRight);
    EXPECT_EQ(hero->transform()->localScale().x > 0, c.facingRight);
    EXPECT_EQ(Feet(hero).x > 0, c.inputX > 0);

    for (const std::string& key : c.held) {
        Keys().Release(key);
    }
    // One step without keys must bring the input back to zero, whatever was held in the ten frames
    // before.
    engine.Step();
    EXPECT_EQ(hero->input, Vector2::zero());
}

INSTANTIATE_TEST_SUITE_P(Keys, MoveKeysTest,
                         ::testing::ValuesIn(std::vector<KeysCase>{
                             {"Left", {"Left"}, -1, false},
                             {"Right", {"Right"}, 1, true},
                             {"LeftAndRight", {"Left", "Right"}, -1, false},
                             {"RightAndLeft", {"Right", "Left"}, -1, false},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(HeroTest, TheDownKeyDropsTheHeroThroughAOneWayPlatform) {
    GameObject* floor = TileGround("Floor", -20, 20);
    OneWay("Ledge", {0, 1.75f}, {4, 0.5f});  // top at 2
    Player* hero = MakeHero({0, 2});
    engine.Run(3);
    ASSERT_TRUE(hero->isGrounded());
    ASSERT_EQ(NameOf(hero->controller->collisions.hitBelowObj), "Ledge");

    // Down is held for a single frame, which must be enough to start the drop; the fall goes on
    // without it.
    Keys().Press("Down");
    engine.Step();
    EXPECT_EQ(hero->input, Vector2(0, -1));
    Keys().Release("Down");
    engine.Step();
    EXPECT_EQ(hero->input, Vector2::zero());
    ASSERT_GT(StepUntil([hero] { return hero->isGrounded(); }, 60), 0);
    // Being grounded would also hold if the hero had stayed on the ledge, so the object below is
    // checked as well. The tile ground consists of child pieces, hence the comparison with the
    // parent.
    const Ref<GameObject>& below = hero->controller->collisions.hitBelowObj;
    ASSERT_TRUE(below);
    EXPECT_EQ(below->transform().parent(), &floor->transform());  // a piece of the floor
    EXPECT_NEAR(Feet(hero).y, 0, 1e-3f);
}

struct FallOutCase {
    GameState state;
    GameState after;
    bool dies;
};

std::ostream& operator<<(std::ostream& os, const FallOutCase& c) {
    // The names are indexed by the enumerator's value, so they must stand in value order from
    // zero.
    return os << EnumNames<GameState>::Get()[static_cast<size_t>(c.state)];
}

class FallOutTest : public HeroTest, public ::testing::WithParamInterface<FallOutCase> {};

// With no coins there is no save-me offer, so the game over is final and kills the hero.
TEST_P(FallOutTest, FallingBelowTheCameraLimitEndsTheGameUnlessWaiting) {
    const FallOutCase& c = GetParam();
    GlobalValue::SetSavedCoins(0);
    // No floor is laid, so nothing stops the fall.
    Player* hero = MakeHero({0, 0});
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* camera = GameObject::Create("Camera")->AddComponent<CameraFollow>();
    manager->SetState(c.state);
    engine.Step();
    // The wait below measures the fall against _min.y, so the camera must have set it from
    // limitDown by now.
    ASSERT_FLOAT_EQ(camera->_min.y, camera->limitDown);

    ASSERT_GT(StepUntil([&] { return Feet(hero).y < camera->_min.y - 1; }, 120), 0);
    EXPECT_EQ(manager->State(), c.after);
    EXPECT_EQ(hero->isDead, c.dies);
}

INSTANTIATE_TEST_SUITE_P(
    States, FallOutTest,
    ::testing::Values(FallOutCase{GameState::Playing, GameState::Dead, true},
                      FallOutCase{GameState::Menu, GameState::Dead, true},
                      FallOutCase{GameState::Waiting, GameState::Waiting, false}),
    [](const auto& caseInfo) {
        // The state alone names the test, and gtest wants unique names, so a second row with the
        // same state needs another naming.
        return EnumNames<GameState>::Get()[static_cast<size_t>(caseInfo.param.state)];
    });

TEST_F(HeroTest, TheCameraLimitsStopTheHeroAtTheLevelSides) {
    TileGround("Floor", -20, 20);
    auto* camera = GameObject::Create("Camera")->AddComponent<CameraFollow>();
    camera->limitLeft = -2;
    camera->limitRight = 2;
    Player* hero = MakeHero({0, 0});
    // The limit is tested on the inset corners from the start of the previous move, so the
    // hero may pass it by up to two frames of running and a skin.
    const float step = 2 * hero->moveSpeed * kFrame + RaycastController::skinWidth;

    hero->MoveLeft();
    engine.Run(90);
    // One bound fails if the hero runs past the limit, the other if it never gets that far. From x
    // = 0 its left edge has 1.75 units to go to -2; crossing to the right limit takes 3.5, hence
    // the longer second run.
    EXPECT_GT(Feet(hero).x - kHalfWidth, camera->_min.x - step);
    EXPECT_LT(Feet(hero).x - kHalfWidth, camera->_min.x + step);

    hero->MoveRight();
    engine.Run(120);
    EXPECT_LT(Feet(hero).x + kHalfWidth, camera->_max.x + step);
    EXPECT_GT(Feet(hero).x + kHalfWidth, camera->_max.x - step);
}

}  // namespace
}  // namespace df::test

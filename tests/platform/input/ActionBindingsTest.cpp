/*
 * Checks how keys are given to numbered actions, and how the input system reports gamepad presses
 * and which device was used last. Binding a key that another action holds swaps the two, so
 * neither action is left without one unless the taker had none. The device tests inject input and
 * then step the engine, as input is applied at the next frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/ActionBindings.h"
#include "platform/input/InputSystem.h"

namespace df::test {
namespace {

// The position in the list is the action's number: 3 holds Space and 4 holds X.
const std::vector<std::string> kSixKeys = {"A", "D", "S", "Space", "X", "Escape"};

struct BindCase {
    const char* what;
    size_t action;
    std::string input;
    std::vector<std::string> expected;
};

class ActionBindingsSwapTest : public ::testing::TestWithParam<BindCase> {};

TEST_P(ActionBindingsSwapTest, AKeyTakenFromAnotherActionIsSwappedNeverLost) {
    ActionBindings b(kSixKeys);
    b.Bind(GetParam().action, GetParam().input);
    EXPECT_EQ(b.all(), GetParam().expected) << GetParam().what;
    b.Reset();
    EXPECT_EQ(b.all(), kSixKeys);
}

// Giving X to action 3 hands its old Space to action 4. Index 9 lies beyond the six actions, so
// nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionBindingsSwapTest,
    ::testing::Values(
        BindCase{"a free key", 3, "K", {"A", "D", "S", "K", "X", "Escape"}},
        BindCase{"the dart's key for jump", 3, "X", {"A", "D", "S", "X", "Space", "Escape"}},
        BindCase{"its own key again", 0, "A", {"A", "D", "S", "Space", "X", "Escape"}},
        BindCase{"no such action", 9, "K", {"A", "D", "S", "Space", "X", "Escape"}}));

TEST(ActionBindings, UnboundActionsNeverCountAsHoldingAKey) {
    ActionBindings b({"", "", "Space"});
    EXPECT_FALSE(b.Bind(0, "K").has_value());
    EXPECT_EQ(b.all(), (std::vector<std::string>{"K", "", "Space"}));
    // The result names the action that lost the key. Action 1 had no key to give in return, so
    // action 2 ends up empty.
    EXPECT_EQ(b.Bind(1, "Space"), std::optional<size_t>(2));
    EXPECT_EQ(b.all(), (std::vector<std::string>{"K", "Space", ""}));
}

class LastDeviceTest : public ::testing::Test {
  protected:
    LastDeviceTest() {
        // The engine takes ownership; the raw pointer fetched next is valid as long as the engine
        // lives.
        engine.AddSystem(std::make_unique<InputSystem>());
        input = engine.GetSystem<InputSystem>();
    }
    Engine engine;
    InputSystem* input = nullptr;
};

TEST_F(LastDeviceTest, ThePadsPressesAreReportedForOneFrameAndTheLastDeviceFollowsThePresses) {
    engine.Step();
    EXPECT_FALSE(input->lastInputFromGamepad());
    // An unbound button is reported too: a rebinding screen must see it.
    input->SetGamepadControl(0, "y", 1);
    engine.Step();
    EXPECT_EQ(input->padPresses(), (std::vector<std::string>{"y"}));
    EXPECT_TRUE(input->lastInputFromGamepad());
    engine.Step();
    EXPECT_TRUE(input->padPresses().empty());
    EXPECT_TRUE(input->lastInputFromGamepad());  // holding still, nothing new

    input->Press("K");
    engine.Step();
    EXPECT_FALSE(input->lastInputFromGamepad());
    input->SetGamepadControl(0, "y", 0);
    engine.Step();
    EXPECT_FALSE(input->lastInputFromGamepad());  // letting go is no new input
    // A stick pushed to its negative side is reported with a minus sign before the axis name.
    input->SetGamepadControl(0, "leftx", -1);
    engine.Step();
    EXPECT_EQ(input->padPresses(), (std::vector<std::string>{"-leftx"}));
    EXPECT_TRUE(input->lastInputFromGamepad());
}

}  // namespace
}  // namespace df::test

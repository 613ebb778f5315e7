/*
 * Checks the system that carries saved options to the screen and to the input system. Each test
 * adds it after the renderer and the input system, steps the engine so it can act, then compares
 * the platform's state with GameOptions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/store/PersistentStore.h"
#include "ui/options/OptionsSystem.h"
#include "values/GameOptions.h"

namespace df::test {
namespace {

// A run's systems as the runner adds them, the options' own last.
class OptionsSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        RenderSystem::Options options;
        options.headless = true;
        options.window.headless = true;
        engine.AddSystem(std::make_unique<RenderSystem>(options));
        engine.AddSystem(std::make_unique<InputSystem>());
        input = engine.GetSystem<InputSystem>();
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }
    // Steps once with the key down and once with it up, so a second tap of the same key counts as
    // a new press.
    void Tap(const char* key) {
        input->Press(key);
        engine.Step();
        input->Release(key);
        engine.Step();
    }
    Engine engine;
    InputSystem* input = nullptr;
};

TEST_F(OptionsSystemTest, TheSavedDisplayIsAppliedAndFullScreenHotKeysSwitchAndKeepIt) {
    // Set before the system exists, so the first step must apply values that were already saved.
    GameOptions::SetFullScreen(true);
    GameOptions::SetVSync(false);
    GameOptions::SetIntegerScaling(true);
    engine.AddSystem(std::make_unique<OptionsSystem>());
    engine.Step();
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_FALSE(Screen::vsync());
    EXPECT_TRUE(Screen::integerScaling());

    // Full screen goes from on to off with F11 and back on with Alt and Return. Screen and option
    // are both read each time, since the switch must also be saved.
    Tap("F11");
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_FALSE(GameOptions::FullScreen());
    // Alt is held around the whole tap, so it is down on the frame Return is pressed.
    input->Press("Left Alt");
    Tap("Return");
    input->Release("Left Alt");
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_TRUE(GameOptions::FullScreen());
    Tap("Return");  // Enter alone is no switch
    EXPECT_TRUE(Screen::fullScreen());
}

TEST_F(OptionsSystemTest, ThePadsButtonsFollowTheBindings) {
    engine.AddSystem(std::make_unique<OptionsSystem>());
    engine.Step();
    input->SetGamepadControl(0, "b", 1);
    engine.Step();
    EXPECT_FALSE(Input::GetKey("X"));  // B is no dart button unless bound
    // The button is let go before it is bound and pressed again after a step, so the check sees a
    // fresh press under the new binding.
    input->SetGamepadControl(0, "b", 0);
    GameOptions::BindPadButton(GameOptions::Dart, "b");
    engine.Step();
    input->SetGamepadControl(0, "b", 1);
    engine.Step();
    // A bound pad button reads as its action's key, here the dart's X, so code that asks for keys
    // needs no pad case.
    EXPECT_TRUE(Input::GetKey("X"));
    input->SetGamepadControl(0, "a", 1);
    engine.Step();
    EXPECT_TRUE(Input::GetKey("Up"));  // A jumps as the up arrow does
}

}  // namespace
}  // namespace df::test

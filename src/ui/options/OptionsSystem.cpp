/*
 * Applies the stored display options on the first frame, then on each frame start sends changed
 * pad bindings to the input system and watches the full-screen shortcuts. It works from
 * GameOptions alone, so changes made in the options panel reach the pad without a direct call.
 */
#include "ui/options/OptionsSystem.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/runtime/GameHooks.h"
#include "values/GameOptions.h"

namespace df {
namespace {

// Order counts: the same bindings in a different order are taken as a change and sent again.
bool SameTable(const std::vector<InputSettings::GamepadBinding>& a,
               const std::vector<InputSettings::GamepadBinding>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].control != b[i].control || a[i].key != b[i].key) {
            return false;
        }
    }
    return true;
}

}  // namespace

void OptionsSystem::OnFrameStart() {
    // Done ahead of the input check, so the display is set up even when there is no input system.
    if (!applied_) {
        applied_ = true;
        Screen::SetFullScreen(GameOptions::FullScreen());
        Screen::SetIntegerScaling(GameOptions::IntegerScaling());
        Screen::SetVSync(GameOptions::VSync());
    }
    InputSystem* input = InputSystem::Get();
    if (!input) {
        return;
    }
    const std::vector<InputSettings::GamepadBinding>& table = GameOptions::GamepadTable();
    if (!SameTable(table, padTable_)) {
        input->SetGamepadBindings(table);
        // Keeping a copy of what was sent avoids setting the same bindings every frame.
        padTable_ = table;
    }
    const bool alt = Input::GetKey("Left Alt") || Input::GetKey("Right Alt");
    if (Input::GetKeyDown("F11") || (alt && Input::GetKeyDown("Return"))) {
        GameOptions::SetFullScreen(!GameOptions::FullScreen());
        Screen::SetFullScreen(GameOptions::FullScreen());
    }
}

// Meant to run once: each call adds another system, and two of them would both flip full screen on
// one F11 press, cancelling out.
void OptionsSystem::Register() {
    GameHooks::AddStartup(
        [](Engine& engine) { engine.AddSystem(std::make_unique<OptionsSystem>()); });
}

namespace {
// Its initialiser runs the registration during static initialisation; the value itself is not
// used.
const bool kOptionsRegistered [[maybe_unused]] = [] {
    OptionsSystem::Register();
    return true;
}();
}  // namespace

}  // namespace df

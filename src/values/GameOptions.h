#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/input/InputSettings.h"

namespace df {

// The player's choices on the Options panel, kept in the store: the controls (a key and a pad
// button for every action), the display and the assists. Read on every use, like the rest of
// the store; a value that does not parse reads as its default.
class GameOptions {
  public:
    enum Action { Left, Right, Down, Jump, Dart, Pause, kActionCount };
    static constexpr std::array<const char*, kActionCount> kActionNames = {
        "Left", "Right", "Down", "Jump", "Dart", "Pause"};
    // What each action's pad button holds: the arrows for moving and jumping (they always
    // work), the bound key for the dart and pause.
    static constexpr std::array<const char*, kActionCount> kArrowKeys = {"Left", "Right", "Down",
                                                                         "Up",   "",      ""};
    static constexpr std::array<int, 3> kGameSpeeds = {100, 80, 60};

    // Keyboard: the saved choice over the DefaultValue object's binding (the level scene's
    // DefaultValueKeyboard without the menus). Never two actions on one key.
    static std::vector<std::string> DefaultKeys();
    // Worked out again only when the store or the defaults change (read every frame).
    static const std::vector<std::string>& Keys();
    static std::string Key(Action action) { return Keys()[action]; }
    // False when the key cannot be bound: no such key, or an arrow (they stay fixed).
    static bool BindKey(Action action, const std::string& key);
    // Gamepad: SDL controller button names ("a", "start", "dpleft").
    static std::vector<std::string> DefaultPadButtons();
    static std::vector<std::string> PadButtons();
    static std::string PadButton(Action action) { return PadButtons()[action]; }
    // False for a stick half or a name that is no pad button.
    static bool BindPadButton(Action action, const std::string& button);
    static void ResetControls();
    // The pad table for the input system: the bound buttons plus the left stick as arrows.
    static const std::vector<InputSettings::GamepadBinding>& GamepadTable();
    // "A", "Start", "D-pad Left": a pad button as the prompts name it.
    static std::string PadButtonLabel(const std::string& button);

    static bool FullScreen();
    static void SetFullScreen(bool on);
    static bool IntegerScaling();
    static void SetIntegerScaling(bool on);
    static bool VSync();
    static void SetVSync(bool on);

    // Assists: 100, 80 or 60 percent game speed, unlimited darts, no damage.
    static int GameSpeed();
    static void SetGameSpeed(int percent);
    static float TimeScale() { return static_cast<float>(GameSpeed()) / 100.0f; }
    static bool UnlimitedDarts();
    static void SetUnlimitedDarts(bool on);
    static bool NoDamage();
    static void SetNoDamage(bool on);
    // Any assist on: a won level still counts but sends no score.
    static bool AssistOn();

    // Every option's store key (kept over a progress reset).
    static std::vector<std::string> StoreKeys();
};

}  // namespace df

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"

namespace df {

// How the input system reads the machine.
struct InputSettings {
    // A gamepad control, as SDL's controller mappings name it ("a", "start", "dpleft";
    // "-leftx" and "+leftx" for the two halves of an axis), held as a keyboard key.
    struct GamepadBinding {
        std::string control;
        std::string key;
    };

    // The key the pad's X and B buttons hold unless the game binds its own fire key.
    static constexpr const char* kDefaultFireKey = "X";

    static std::vector<GamepadBinding> DefaultGamepadBindings() {
        return {
            {"dpleft", "Left"}, {"dpright", "Right"},   {"dpup", "Up"},         {"dpdown", "Down"},
            {"-leftx", "Left"}, {"+leftx", "Right"},    {"-lefty", "Up"},       {"+lefty", "Down"},
            {"a", "Space"},     {"x", kDefaultFireKey}, {"b", kDefaultFireKey}, {"start", "Escape"},
        };
    }

    // Read keyboard, mouse, touch and gamepads through SDL. Off when headless: then only
    // scripted and injected input exist and SDL is never initialised.
    bool useSdl = false;
    // The canvas that pointer positions are given in.
    static constexpr float kCanvasWidth = 1280;
    static constexpr float kCanvasHeight = 720;

    // Mouse positions from SDL to canvas units; identity when empty. A window drawn with
    // SDL_RenderSetLogicalSize (the render module's) already gets canvas units from SDL.
    std::function<Vector2(Vector2)> windowToCanvas;
    // Finger positions from SDL (fractions, 0..1) to canvas units; the whole canvas when
    // empty, which is what SDL's logical size delivers.
    std::function<Vector2(Vector2)> touchToCanvas;
    std::vector<GamepadBinding> gamepad = DefaultGamepadBindings();
};

}  // namespace df

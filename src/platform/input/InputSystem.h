#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSettings.h"
#include "platform/input/PointerState.h"

namespace df {

class SdlInputSource;

// Keyboard, pointers and gamepads, read once at the start of each frame. Every source (SDL in
// a window, a script, calls from tests) feeds one path, so a recording replays exactly: the
// recorded lines are the changes this path applied.
//
// A key is held while any source holds it (the keyboard, a d-pad and a stick can all hold
// "Left"); it goes down when the first source takes it and up when the last lets go.
class InputSystem : public EngineSystem {
  public:
    explicit InputSystem(InputSettings settings = {});
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The current engine's, or nullptr.
    static InputSystem* Get();

    // --input: adds a script's events. False, with "file: line N: problem" lines, when the
    // file is missing or any line is wrong; nothing is added then.
    bool LoadScript(const std::string& path, std::vector<std::string>& errors);
    void AddScript(std::vector<InputEvent> events);
    // --record: false, with the reason, when the file cannot be written.
    bool StartRecording(const std::string& path, unsigned seed, std::string& error);
    void StopRecording() { recorder_.Close(); }

    // Injected input: takes effect at the next frame start, in call order.
    void Press(std::string_view key);
    void Release(std::string_view key);
    void PointerDown(int id, Vector2 position);
    void PointerUp(int id);  // where the pointer last was
    void PointerUp(int id, Vector2 position);
    void PointerMove(int id, Vector2 position);
    // A gamepad control's value: 0 or 1 for buttons, -1..1 for the stick axes ("leftx"), 0..1
    // for triggers. Fed by the SDL source; tests call it directly.
    void SetGamepadControl(int device, std::string_view control, float value);
    // Lets go of everything a pad held (it was unplugged).
    void RemoveGamepad(int device);
    void SetGamepadBindings(std::vector<InputSettings::GamepadBinding> bindings);

    // This frame's state. Unknown key names read as not held (and are logged once).
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    // Any key, button or pointer held.
    bool anyKey() const { return heldKeys_ > 0 || heldPointers_ > 0; }
    // Pointers held now or released this frame.
    const std::vector<PointerState>& pointers() const { return pointers_; }
    Vector2 mousePosition() const { return mousePosition_; }
    // The changes applied at this frame's start, in order (the UI routes the pointer ones).
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }
    // The frame those changes belong to.
    long eventsFrame() const { return eventsFrame_; }
    // Pad controls ("a", "start", "dpleft", "-leftx") that went down at this frame's start,
    // bound to a key or not: what a rebinding screen listens for.
    const std::vector<std::string>& padPresses() const { return padPresses_; }
    // The last key or button press came from a gamepad (not the keyboard); prompts follow it.
    bool lastInputFromGamepad() const { return lastFromPad_; }

    // The window asked to close.
    bool quitRequested() const { return quitRequested_; }
    // Receives every SDL event that is not input (window, quit), as a `const SDL_Event*`, for
    // engine-layer code that links SDL itself.
    void SetSdlEventHandler(std::function<void(const void* sdlEvent)> handler) {
        sdlEventHandler_ = std::move(handler);
    }
    bool readsSdl() const { return sdl_ != nullptr; }
    const InputSettings& settings() const { return settings_; }

    void OnFrameStart() override;
    // Reads the window's events between frames (while the game waits for the focus); what
    // they carry applies at the next frame start.
    void PumpEvents();

  private:
    friend class SdlInputSource;

    struct Raw {
        InputEvent event;
        int source = 0;
        bool lastPosition = false;  // a pointer-up with no position of its own
    };
    struct KeyState {
        std::vector<int> holders;  // sources holding the key
        bool down = false;
        bool up = false;
    };
    struct PadControl {
        int device = 0;
        std::string control;  // "a", "-leftx", ...
        bool active = false;
        int source = 0;
    };

    static constexpr int kDirectSource = 0;  // scripts and injected calls
    static constexpr int kKeyboardSource = 1;
    static constexpr int kFirstPadSource = 2;

    void QueueKey(std::string_view key, bool press, int source);
    void Queue(Raw raw) { pending_.push_back(std::move(raw)); }
    void BeginFrame();
    void Apply(const Raw& raw);
    void ApplyKey(const InputEvent& e, int source);
    void ApplyPointer(const Raw& raw);
    void EmitPointer(const InputEvent& e);
    void SetPadHalf(int device, const std::string& control, float magnitude, bool isAxis);
    void QuitRequested() { quitRequested_ = true; }
    void ForwardSdlEvent(const void* event) const;
    int KeyIndex(std::string_view key) const;
    PointerState* FindPointer(int id);

    InputSettings settings_;
    std::unique_ptr<SdlInputSource> sdl_;
    InputRecorder recorder_;

    std::vector<InputEvent> script_;
    size_t scriptCursor_ = 0;
    std::vector<Raw> pending_;

    std::vector<KeyState> keys_;
    std::vector<int> touchedKeys_;  // keys whose edges must clear at the next frame
    int heldKeys_ = 0;
    std::vector<PointerState> pointers_;
    int heldPointers_ = 0;
    Vector2 mousePosition_;
    std::vector<PadControl> padControls_;

    std::vector<InputEvent> frameEvents_;
    long eventsFrame_ = 0;
    std::vector<std::string> pendingPadPresses_;
    std::vector<std::string> padPresses_;
    bool lastFromPad_ = false;
    bool quitRequested_ = false;
    std::function<void(const void*)> sdlEventHandler_;
    mutable std::set<std::string, std::less<>> warnedNames_;
};

}  // namespace df

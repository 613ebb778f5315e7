/*
 * Gathers input from scripts, injected calls, gamepads and SDL into one queue and applies it once
 * a frame. The injection and gamepad methods only add to pending_; OnFrameStart clears the last
 * frame's edges, adds the due script events, polls SDL, then applies the batch in order. ApplyKey
 * and ApplyPointer update the state that the queries read and list each real change in
 * frameEvents_, which goes to the recorder. Queries therefore give the same answer throughout a
 * frame.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/input/KeyNames.h"
#include "platform/input/SdlInputSource.h"

namespace df {
namespace {

// A stick half holds its key past this deflection and lets go below the second figure, so a
// stick resting near the threshold does not chatter.
constexpr float kAxisPress = 0.5f;
constexpr float kAxisRelease = 0.35f;
// Buttons and triggers use this one threshold for both press and release.
constexpr float kButtonPress = 0.5f;

bool IsStickAxis(std::string_view control) {
    return control == "leftx" || control == "lefty" || control == "rightx" || control == "righty";
}

}  // namespace

InputSystem::InputSystem(InputSettings settings)
    : settings_(std::move(settings)), keys_(KeyNames::kCount) {
    if (settings_.useSdl) {
        // Built in the body, when all other members, keys_ included, are ready for the source that
        // receives *this.
        sdl_ = std::make_unique<SdlInputSource>(*this);
        if (!sdl_->ok()) {
            sdl_.reset();  // it logged why; scripted and injected input still work
        }
    }
}

// Defined here because the header only declares SdlInputSource, and unique_ptr needs the full type
// to delete it.
InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

bool InputSystem::LoadScript(const std::string& path, std::vector<std::string>& errors) {
    std::vector<InputEvent> events;
    if (!InputScript::Load(path, events, errors)) {
        return false;
    }
    AddScript(std::move(events));
    return true;
}

// Drops the events already played, merges the new ones with the rest and starts again from the
// front. With 20 left to play, adding 15 and 20 gives 15, the old 20, the new 20. Events for
// frames already past play at the next frame start.
void InputSystem::AddScript(std::vector<InputEvent> events) {
    std::vector<InputEvent> rest(script_.begin() + static_cast<long>(scriptCursor_), script_.end());
    rest.insert(rest.end(), std::make_move_iterator(events.begin()),
                std::make_move_iterator(events.end()));
    std::stable_sort(rest.begin(), rest.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    script_ = std::move(rest);
    scriptCursor_ = 0;
}

bool InputSystem::StartRecording(const std::string& path, unsigned seed, std::string& error) {
    return recorder_.Open(path, seed, error);
}

// ---- injection ----

void InputSystem::QueueKey(std::string_view key, bool press, int source) {
    // Names are resolved when queued: an empty or unknown one is dropped here, and the event
    // carries the key table's own spelling.
    const int index = KeyIndex(key);
    if (index < 0) {
        return;
    }
    Raw raw;
    raw.event.kind = press ? InputEvent::Kind::Press : InputEvent::Kind::Release;
    raw.event.key = KeyNames::Name(index);
    raw.source = source;
    Queue(std::move(raw));
}

void InputSystem::Press(std::string_view key) {
    QueueKey(key, true, kDirectSource);
}

void InputSystem::Release(std::string_view key) {
    QueueKey(key, false, kDirectSource);
}

void InputSystem::PointerDown(int id, Vector2 position) {
    Raw raw;
    raw.event = {0, InputEvent::Kind::PointerDown, {}, id, position};
    Queue(std::move(raw));
}

void InputSystem::PointerUp(int id) {
    Raw raw;
    raw.event = {0, InputEvent::Kind::PointerUp, {}, id, {}};
    // The position is looked up when the event is applied, not now, so a move queued before this
    // release still counts.
    raw.lastPosition = true;
    Queue(std::move(raw));
}

void InputSystem::PointerUp(int id, Vector2 position) {
    Raw raw;
    raw.event = {0, InputEvent::Kind::PointerUp, {}, id, position};
    Queue(std::move(raw));
}

void InputSystem::PointerMove(int id, Vector2 position) {
    Raw raw;
    raw.event = {0, InputEvent::Kind::PointerMove, {}, id, position};
    Queue(std::move(raw));
}

// ---- gamepads ----

void InputSystem::SetGamepadControl(int device, std::string_view control, float value) {
    // Both halves are updated on every call, so a stick thrown across the centre lets go of the
    // old side. From -0.8 to 0.6, "-leftx" gets 0 and releases its key, then "+leftx" gets 0.6 and
    // presses its own.
    if (IsStickAxis(control)) {
        const std::string name(control);
        SetPadHalf(device, "-" + name, value < 0 ? -value : 0, true);
        SetPadHalf(device, "+" + name, value > 0 ? value : 0, true);
    } else {
        SetPadHalf(device, std::string(control), value, false);
    }
}

// Keeps an on/off state for each device and control, and queues key changes only when that state
// flips.
void InputSystem::SetPadHalf(int device, const std::string& control, float magnitude, bool isAxis) {
    auto it = std::find_if(padControls_.begin(), padControls_.end(), [&](const PadControl& p) {
        return p.device == device && p.control == control;
    });
    if (it == padControls_.end()) {
        PadControl p;
        p.device = device;
        p.control = control;
        // Entries are never erased, so the index gives each control a source number of its own for
        // good. That lets a d-pad and a stick hold the same key independently.
        p.source = kFirstPadSource + static_cast<int>(padControls_.size());
        padControls_.push_back(p);
        it = padControls_.end() - 1;
    }
    // For a stick half, 0.5 presses, 0.4 then keeps it held, and 0.35 releases it; from rest, 0.4
    // does nothing.
    const bool active = !isAxis      ? magnitude >= kButtonPress
                        : it->active ? magnitude > kAxisRelease
                                     : magnitude >= kAxisPress;
    if (active == it->active) {
        return;
    }
    it->active = active;
    if (active) {
        // Noted before the binding lookup, so controls bound to no key are reported too.
        pendingPadPresses_.push_back(control);
    }
    for (const InputSettings::GamepadBinding& b : settings_.gamepad) {
        if (b.control == control) {
            QueueKey(b.key, active, it->source);
        }
    }
}

void InputSystem::RemoveGamepad(int device) {
    for (PadControl& p : padControls_) {
        if (p.device == device && p.active) {
            // The entry stays, marked inactive, because its index backs its source number. The
            // releases are queued like other input and take effect at the next frame start.
            p.active = false;
            for (const InputSettings::GamepadBinding& b : settings_.gamepad) {
                if (b.control == p.control) {
                    QueueKey(b.key, false, p.source);
                }
            }
        }
    }
}

void InputSystem::SetGamepadBindings(std::vector<InputSettings::GamepadBinding> bindings) {
    // Keys held under the old table would never be let go under the new one.
    for (PadControl& p : padControls_) {
        if (p.active) {
            for (const InputSettings::GamepadBinding& b : settings_.gamepad) {
                if (b.control == p.control) {
                    QueueKey(b.key, false, p.source);
                }
            }
            // A control still pushed in counts as a new press when its value is next reported, and
            // then holds its key from the new table.
            p.active = false;
        }
    }
    // Replaced last, since the releases above need the old table.
    settings_.gamepad = std::move(bindings);
}

// ---- the frame ----

void InputSystem::OnFrameStart() {
    // Without an engine, frames are counted on from the previous one.
    const long frame = Engine::HasCurrent() ? Engine::Current().frameCount() : eventsFrame_ + 1;
    BeginFrame();
    eventsFrame_ = frame;
    // Injected calls came before this frame; then the script; then what the window reports.
    while (scriptCursor_ < script_.size() && script_[scriptCursor_].frame <= frame) {
        Raw raw;
        raw.event = script_[scriptCursor_++];
        Queue(std::move(raw));
    }
    if (sdl_) {
        sdl_->Poll();
    }
    std::vector<Raw> batch;
    // Swapping empties pending_, so calls made later in the frame wait for the next start.
    batch.swap(pending_);
    for (const Raw& raw : batch) {
        Apply(raw);
    }
    // Hands over the presses collected since the last frame start; the list from the frame before
    // is swapped out and then cleared.
    padPresses_.swap(pendingPadPresses_);
    pendingPadPresses_.clear();
    if (!padPresses_.empty()) {
        // Runs after the batch, so a pad press wins over a keyboard press in the same frame, and
        // an unbound pad control counts as well.
        lastFromPad_ = true;
    }
    for (InputEvent& e : frameEvents_) {
        // Stamps the frame in which the change really happened: an event scripted for frame 0 but
        // applied in frame 3 is recorded as 3.
        e.frame = frame;
    }
    recorder_.Write(frameEvents_);
}

void InputSystem::PumpEvents() {
    if (sdl_) {
        sdl_->Poll();
    }
}

void InputSystem::BeginFrame() {
    // Only keys that changed last frame can have edges set, so the whole table need not be walked.
    for (int index : touchedKeys_) {
        keys_[static_cast<size_t>(index)].down = false;
        keys_[static_cast<size_t>(index)].up = false;
    }
    touchedKeys_.clear();
    // A released pointer stays listed for the frame of its release, so that game code can see
    // `up`, and is removed here.
    std::erase_if(pointers_, [](const PointerState& p) { return !p.held; });
    for (PointerState& p : pointers_) {
        p.down = false;
        p.up = false;
    }
    frameEvents_.clear();
}

void InputSystem::Apply(const Raw& raw) {
    if (raw.event.isPointer()) {
        ApplyPointer(raw);
    } else {
        ApplyKey(raw.event, raw.source);
    }
}

// Only the first holder and the last release change the key. If the keyboard holds "Left" and a
// d-pad joins in, letting go of the keyboard changes nothing; the key goes up with the d-pad.
void InputSystem::ApplyKey(const InputEvent& e, int source) {
    const int index = KeyNames::Index(e.key);
    if (index < 0) {
        return;
    }
    KeyState& k = keys_[static_cast<size_t>(index)];
    auto holder = std::find(k.holders.begin(), k.holders.end(), source);
    if (e.kind == InputEvent::Kind::Press) {
        // A source that already holds the key cannot take it twice, so repeated presses need only
        // one release.
        if (holder != k.holders.end()) {
            return;
        }
        k.holders.push_back(source);
        lastFromPad_ = source >= kFirstPadSource;
        if (k.holders.size() > 1) {
            return;
        }
        // A press and release within one frame leave both `down` and `up` set, so a quick tap is
        // not lost.
        k.down = true;
        ++heldKeys_;
    } else {
        if (holder == k.holders.end()) {
            return;
        }
        k.holders.erase(holder);
        if (!k.holders.empty()) {
            return;
        }
        k.up = true;
        --heldKeys_;
    }
    touchedKeys_.push_back(index);
    InputEvent out = e;
    // Clears the pointer fields so that equal key changes compare equal, whatever the event
    // arrived with.
    out.pointerId = 0;
    out.position = {};
    frameEvents_.push_back(std::move(out));
}

// The result points into pointers_ and is invalid once that vector grows or shrinks.
PointerState* InputSystem::FindPointer(int id) {
    for (PointerState& p : pointers_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

void InputSystem::ApplyPointer(const Raw& raw) {
    InputEvent e = raw.event;
    e.key.clear();
    PointerState* p = FindPointer(e.pointerId);
    if (raw.lastPosition) {
        // Falls back to the last mouse position for an unlisted mouse; an unlisted finger gets a
        // placeholder, as its release is dropped below.
        e.position = p ? p->position : (e.pointerId == 0 ? mousePosition_ : Vector2{});
    }
    if (e.pointerId == 0) {
        mousePosition_ = e.position;
    }
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            if (p && p->held) {
                // Down twice is a move; the pointer never lifted.
                p->position = e.position;
                e.kind = InputEvent::Kind::PointerMove;
                break;
            }
            // A pointer released earlier in this frame is still listed, and its entry is reused.
            if (!p) {
                pointers_.push_back(PointerState{e.pointerId, e.position, false, false, false});
                p = &pointers_.back();
            }
            p->position = e.position;
            p->held = true;
            p->down = true;
            ++heldPointers_;
            break;
        case InputEvent::Kind::PointerUp:
            // A release without a matching down changes no counter and is not recorded.
            if (!p || !p->held) {
                return;
            }
            p->position = e.position;
            p->held = false;
            p->up = true;
            --heldPointers_;
            break;
        case InputEvent::Kind::PointerMove:
            if (p) {
                // An unlisted mouse still passes its move on, because it has a position without
                // being pressed.
                p->position = e.position;
            } else if (e.pointerId != 0) {
                return;  // a finger exists only while it touches
            }
            break;
        default:
            return;
    }
    EmitPointer(e);
}

void InputSystem::EmitPointer(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::PointerMove) {
        // Only where a pointer ends up between its other changes matters: keep one move.
        for (auto it = frameEvents_.rbegin(); it != frameEvents_.rend(); ++it) {
            // Looks back to this pointer's latest event, skipping other pointers. Move A, down,
            // move B, move C becomes move A, down, move C; the down is kept apart from the moves
            // around it.
            if (it->isPointer() && it->pointerId == e.pointerId) {
                if (it->kind == InputEvent::Kind::PointerMove) {
                    it->position = e.position;
                    return;
                }
                break;
            }
        }
    }
    frameEvents_.push_back(e);
}

// ---- queries ----

int InputSystem::KeyIndex(std::string_view key) const {
    if (key.empty()) {
        return -1;  // an unbound key: quietly never held
    }
    const int index = KeyNames::Index(key);
    // insert reports true only the first time a name is added, so a query repeated every frame
    // logs one warning.
    if (index < 0 && warnedNames_.insert(std::string(key)).second) {
        Log::Warning("input: no key is named \"" + std::string(key) + "\"");
    }
    return index;
}

bool InputSystem::GetKey(std::string_view key) const {
    const int index = KeyIndex(key);
    return index >= 0 && !keys_[static_cast<size_t>(index)].holders.empty();
}

bool InputSystem::GetKeyDown(std::string_view key) const {
    const int index = KeyIndex(key);
    return index >= 0 && keys_[static_cast<size_t>(index)].down;
}

bool InputSystem::GetKeyUp(std::string_view key) const {
    const int index = KeyIndex(key);
    return index >= 0 && keys_[static_cast<size_t>(index)].up;
}

void InputSystem::ForwardSdlEvent(const void* event) const {
    // Calling an empty std::function would throw, so events are dropped until a handler is set.
    if (sdlEventHandler_) {
        sdlEventHandler_(event);
    }
}

}  // namespace df

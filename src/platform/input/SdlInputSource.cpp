/*
 * Pulls events from SDL's queue and turns them into calls on an input system: named keys, pointer
 * moves and presses, and named gamepad controls. Construction starts SDL's event and controller
 * subsystems and loads extra controller mappings; after that, each poll drains the queue and
 * routes events by type. Two maps carry state between polls: which pointer number each touching
 * finger holds, and which controllers are open. Events with no case of their own are handed on to
 * the input system unchanged.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"

namespace df {
namespace {

// Where Debian's community controller database lives when it is installed.
constexpr const char* kSystemControllerDb = "/usr/share/sdl2/gamecontrollerdb.txt";
constexpr const char* kControllerDbVariable = "SDL_GAMECONTROLLERCONFIG_FILE";
constexpr float kAxisRange = 32767.0f;

// A path in the environment variable wins; when it is unset or empty, the system database is used.
// A missing file is normal and passes without a log line.
void LoadControllerMappings() {
    const char* fromEnv = std::getenv(kControllerDbVariable);
    const std::string path = fromEnv && *fromEnv ? fromEnv : kSystemControllerDb;
    // With an error code, exists() reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return;  // SDL's built-in mappings cover the common pads
    }
    const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (added < 0) {
        Log::Warning("input: controller mappings in " + path + " do not load: " + SDL_GetError());
    } else {
        Log::Info("input: " + std::to_string(added) + " controller mappings from " + path);
    }
}

}  // namespace

// ok_ turns true only after the subsystems have started. The destructor relies on it, so a failed
// start is never matched by a quit.
SdlInputSource::SdlInputSource(InputSystem& sink) : sink_(sink) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("input: SDL controllers do not start: ") + SDL_GetError());
        return;
    }
    ok_ = true;
    LoadControllerMappings();
    // Pads already plugged in arrive as "device added" events on the first poll.
}

SdlInputSource::~SdlInputSource() {
    if (!ok_) {
        return;
    }
    // Pads are closed before the subsystem that owns them shuts down.
    for (auto& [id, pad] : controllers_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Gives the pointer number of a finger, assigning one only when `create` is set. Returns -1 for an
// unknown finger otherwise, or when the numbers run out.
int SdlInputSource::FingerPointer(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) {
        return it->second;
    }
    if (!create) {
        return -1;
    }
    // The lowest free id, so a lone finger is always pointer 1.
    int id = 1;
    // Scans again after each bump, because a finger passed earlier in the map may hold the new
    // number. With pointers stored in the order 2, 1, the first pass raises id to 2, the second to
    // 3, and the third finds 3 free.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [f, p] : fingers_) {
            if (p == id) {
                ++id;
                taken = true;
            }
        }
    }
    // The finger is not stored, so its later motion and lift events get -1 as well and are
    // dropped.
    if (id > InputScript::kMaxPointerId) {
        return -1;  // more fingers than a recording can name
    }
    fingers_[finger] = id;
    return id;
}

void SdlInputSource::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("input: a game controller does not open: ") + SDL_GetError());
        return;
    }
    // The device index is just a position in SDL's current list. Later events name the pad by its
    // instance id, so that is the key.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (controllers_.count(id)) {
        SDL_GameControllerClose(pad);  // already open: SDL reports each pad once per open
        return;
    }
    controllers_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInputSource::CloseController(int instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) {
        return;
    }
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    controllers_.erase(it);
    sink_.RemoveGamepad(instanceId);
    Log::Info("input: game controller disconnected");
}

void SdlInputSource::Poll() {
    // Without a conversion in the settings, window coordinates pass through as they are.
    const auto toCanvas = [this](Vector2 window) {
        return sink_.settings_.windowToCanvas ? sink_.settings_.windowToCanvas(window) : window;
    };
    // SDL gives finger positions as fractions of the window, so the fallback scales by the canvas
    // size: 0.5 across becomes half of kCanvasWidth.
    const auto toCanvasTouch = [this](Vector2 fraction) {
        return sink_.settings_.touchToCanvas ? sink_.settings_.touchToCanvas(fraction)
                                             : Vector2(fraction.x * InputSettings::kCanvasWidth,
                                                       fraction.y * InputSettings::kCanvasHeight);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat events are dropped, so holding a key queues a single press.
                if (e.key.repeat == 0) {
                    sink_.QueueKey(SDL_GetScancodeName(e.key.keysym.scancode),
                                   e.type == SDL_KEYDOWN, InputSystem::kKeyboardSource);
                }
                break;
            case SDL_MOUSEMOTION:
                // Touches also arrive as fake mouse events; the finger events carry them.
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    sink_.PointerMove(0, toCanvas({static_cast<float>(e.motion.x),
                                                   static_cast<float>(e.motion.y)}));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button drives pointer 0; other buttons end here and are not
                // forwarded.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    const Vector2 p =
                        toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                    if (e.type == SDL_MOUSEBUTTONDOWN) {
                        sink_.PointerDown(0, p);
                    } else {
                        sink_.PointerUp(0, p);
                    }
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                    break;  // the mouse posing as a finger
                }
                // Only a touch-down may claim a number. Motion or lift of a finger that never got
                // one yields -1 and is skipped.
                const int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) {
                    break;
                }
                const Vector2 p = toCanvasTouch({e.tfinger.x, e.tfinger.y});
                if (e.type == SDL_FINGERDOWN) {
                    sink_.PointerDown(id, p);
                } else if (e.type == SDL_FINGERUP) {
                    sink_.PointerUp(id, p);
                    // Erased after the lift is delivered, which frees the number for the next
                    // finger.
                    fingers_.erase(e.tfinger.fingerId);
                } else {
                    sink_.PointerMove(id, p);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // `which` is a device index when a pad is added but an instance id when one is
                // removed, hence the different parameters of the two methods.
                OpenController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                CloseController(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                // Controls are passed on under SDL's own names, such as "a" or "leftx"; a null
                // name is skipped.
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button));
                if (name) {
                    sink_.SetGamepadControl(e.cbutton.which, name,
                                            e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
                }
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                const char* name = SDL_GameControllerGetStringForAxis(
                    static_cast<SDL_GameControllerAxis>(e.caxis.axis));
                if (name) {
                    // Scales the 16-bit reading so that 32767 becomes 1.0 and a centred stick 0.
                    sink_.SetGamepadControl(e.caxis.which, name, e.caxis.value / kAxisRange);
                }
                break;
            }
            case SDL_QUIT:
                sink_.QuitRequested();
                sink_.ForwardSdlEvent(&e);
                break;
            default:
                sink_.ForwardSdlEvent(&e);
                break;
        }
    }
}

}  // namespace df

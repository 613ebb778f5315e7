#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace df {

class InputSystem;

// Reads keyboard, mouse, touch and game controllers from SDL's event queue into an input
// system. Internal to the input module: SDL types stay in the .cpp.
class SdlInputSource {
  public:
    explicit SdlInputSource(InputSystem& sink);
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // False when SDL's controller subsystem would not start (logged).
    bool ok() const { return ok_; }
    // Drains SDL's queue.
    void Poll();

  private:
    int FingerPointer(std::int64_t finger, bool create);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    InputSystem& sink_;
    bool ok_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
    std::map<int, void*> controllers_;     // joystick instance id -> SDL_GameController*
};

}  // namespace df

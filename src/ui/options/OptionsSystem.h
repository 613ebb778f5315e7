#pragma once

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputSettings.h"

namespace df {

// What the options do outside any panel: the display choices applied to the window at start,
// F11 and Alt+Enter switching full screen at any time (and kept), and the pad's button table
// kept in step with the bindings. Added to every run by the game's start-up hook.
class OptionsSystem : public EngineSystem {
  public:
    void OnFrameStart() override;

    static void Register();

  private:
    bool applied_ = false;
    std::vector<InputSettings::GamepadBinding> padTable_;
};

}  // namespace df

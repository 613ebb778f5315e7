#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

namespace ui {
class Slider;
class Text;
}  // namespace ui

// The loading routine the opening scene, the home screen and the story comics share: the
// scene loads in the background while an optional bar and label follow its progress.
class SceneLoading {
  public:
    // Start it with StartRoutine on the component that owns the bar.
    static Routine LoadCo(std::string name, Ref<ui::Slider> slider, Ref<ui::Text> progressText);
};

}  // namespace df

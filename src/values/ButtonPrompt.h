#pragma once

#include <string>

#include "values/GameOptions.h"

namespace df {

// What a hint or a sign shows for an action: the pad's button when the last input came from a
// gamepad, otherwise the bound key (the arrow when no key is bound).
class ButtonPrompt {
  public:
    static bool UsingGamepad();
    static std::string For(GameOptions::Action action);
    // Replaces "{left}", "{right}", "{down}", "{jump}", "{dart}" and "{pause}" in a text.
    static std::string Fill(const std::string& format);
};

}  // namespace df

#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace df {

// What a floating message says, where over its owner it floats and in which colour.
struct FloatingTextParameter {
    std::string message = "MESSAGE";
    Vector2 localTextOffset{0, 1};
    Color textColor{1, 0.92156863f, 0.015686275f, 1};
};

}  // namespace df

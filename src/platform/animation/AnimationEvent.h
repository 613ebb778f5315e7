#pragma once

#include <string>

#include "platform/core/Value.h"

namespace df {

// A named operation called on the animator's object when the clip passes `time`.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string function;
    Value argument;
};

}  // namespace df

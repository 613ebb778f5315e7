#pragma once

#include <string>

#include "platform/core/Vector2.h"

namespace df {

// One change of input, as scripts and recordings spell it: a key going down or up, or a
// pointer going down, up or moving (canvas units). Pointer 0 is the mouse, 1..n are fingers.
struct InputEvent {
    enum class Kind { Press, Release, PointerDown, PointerUp, PointerMove };

    long frame = 0;
    Kind kind = Kind::Press;
    std::string key;  // the key's canonical name, for Press and Release
    int pointerId = 0;
    Vector2 position;

    bool isPointer() const { return kind != Kind::Press && kind != Kind::Release; }
    bool operator==(const InputEvent&) const = default;
};

}  // namespace df

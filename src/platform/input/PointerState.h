#pragma once

#include "platform/core/Vector2.h"

namespace df {

// A pointer as game code sees it this frame. Pointer 0 is the mouse, 1..n are fingers in the
// order they touched down (a lifted finger's id is reused by the next one).
struct PointerState {
    int id = 0;
    Vector2 position;   // canvas units, origin top-left, y down
    bool down = false;  // went down this frame
    bool held = false;  // down now
    bool up = false;    // went up this frame
};

}  // namespace df

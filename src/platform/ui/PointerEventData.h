#pragma once

#include "platform/core/Vector2.h"

namespace df::ui {

// What a pointer event tells its receivers. Positions are canvas units (origin top-left, y
// down); pointer 0 is the mouse, 1..n are fingers.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;  // where this pointer went down
};

}  // namespace df::ui

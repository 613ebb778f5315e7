#pragma once

#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"

namespace df {

// A box around the hero that the camera follows; it moves only when the hero pushes its
// edges.
struct FocusArea {
    Vector2 centre;
    Vector2 velocity;
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    FocusArea() = default;
    FocusArea(const Rect& bounds, Vector2 size);
    void Update(const Rect& bounds);
};

}  // namespace df

#pragma once

#include "platform/core/Vector2.h"

namespace df {

// Corners of a body's box shrunk by the skin width, in world space.
struct RaycastOrigins {
    Vector2 topLeft;
    Vector2 topRight;
    Vector2 bottomLeft;
    Vector2 bottomRight;
};

}  // namespace df

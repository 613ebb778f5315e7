#pragma once

namespace df {

// An axis-aligned rectangle. In world units (y up) (x, y) is the bottom-left corner; in Tiled
// pixels (y down) it is the top-left one. The field that holds it says which.
struct TiledRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const TiledRect&) const = default;
};

}  // namespace df

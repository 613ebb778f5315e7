#pragma once

namespace df {

// A point or a size. Which space it is in (Tiled pixels with y down, or world units with y up)
// is said by the field that holds it.
struct TiledPoint {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const TiledPoint&) const = default;
};

}  // namespace df

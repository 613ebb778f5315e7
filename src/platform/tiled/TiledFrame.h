#pragma once

namespace df {

// One frame of a tile's animation.
struct TiledFrame {
    int tileId = 0;  // within the same tileset
    int durationMs = 0;

    bool operator==(const TiledFrame&) const = default;
};

}  // namespace df

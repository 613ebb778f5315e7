#pragma once

#include <cstdint>

namespace df {

// A tile as a layer cell or a tile object names it: the GID with its flip bits taken apart and
// resolved to a tileset.
struct TiledTileRef {
    static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr std::uint32_t kFlipVertical = 0x40000000u;
    static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr std::uint32_t kRotateHex120 = 0x10000000u;
    static constexpr std::uint32_t kFlagBits =
        kFlipHorizontal | kFlipVertical | kFlipDiagonal | kRotateHex120;

    std::uint32_t gid = 0;  // without the flag bits; 0 = no tile
    bool flipHorizontal = false;
    bool flipVertical = false;
    // Swaps the tile's x and y axes; done before the other two flips.
    bool flipDiagonal = false;
    // Only meaningful on hexagonal maps; kept so nothing is lost.
    bool rotateHex120 = false;
    int tileset = -1;  // index into TiledMap::tilesets
    int tileId = -1;   // the tile's id within that tileset

    bool Empty() const { return gid == 0; }
    bool operator==(const TiledTileRef&) const = default;
};

}  // namespace df

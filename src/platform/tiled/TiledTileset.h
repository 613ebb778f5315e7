#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tiled/TiledColor.h"
#include "platform/tiled/TiledPoint.h"
#include "platform/tiled/TiledProperties.h"
#include "platform/tiled/TiledRect.h"
#include "platform/tiled/TiledTile.h"

namespace df {

// Where a tile object's (x, y) sits on its box; Unspecified means bottom-left on our maps.
enum class TiledAlignment {
    Unspecified,
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// A tileset, embedded in the map or loaded from a .tsj file. Either one image cut into a grid,
// or a collection of single images (then `image` is empty and every tile is in `tiles`).
struct TiledTileset {
    std::string name;
    std::string type;    // the tileset's class
    std::string source;  // the .tsj it came from (resolved), empty when embedded
    int firstGid = 1;

    int tileWidth = 0;  // pixels; the largest tile of a collection
    int tileHeight = 0;
    int tileCount = 0;
    int columns = 0;
    int margin = 0;
    int spacing = 0;
    std::string image;  // resolved against the file that names it
    int imageWidth = 0;
    int imageHeight = 0;
    bool hasTransparentColor = false;
    TiledColor transparentColor;
    TiledPoint tileOffset;  // pixels, y down, added where each tile is drawn
    TiledAlignment objectAlignment = TiledAlignment::Unspecified;
    TiledProperties properties;

    // Sorted by id. Of a grid tileset only the tiles that carry something are here.
    std::vector<TiledTile> tiles;

    bool IsCollection() const { return image.empty(); }
    const TiledTile* FindTile(int id) const;
    bool HasTile(int id) const;
    // One past the last GID the tileset covers (64-bit: a hostile file may push it past int).
    std::int64_t EndGid() const;
    // The pixel size of the tile's image.
    TiledPoint TileSize(int id) const;
    // Where the tile is in its image: pixels, top-left corner, y down.
    TiledRect SourceRect(int id) const;
    // Where a tile object's (x, y) sits on its box, as fractions of the box from its top-left
    // corner: (0, 1), the bottom-left, unless the tileset says otherwise.
    TiledPoint ObjectAnchor() const;
};

}  // namespace df

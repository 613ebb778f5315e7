#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Sheet.h"
#include "Tile.h"

namespace df::artgen {

// Writes a world's tiles as a Tiled JSON tileset (.tsj) over the tile sheet's image, with each
// tile's collision shapes, type and name, and checks that the shapes agree with the art.
class TilesetWriter {
  public:
    static constexpr int kTile = 32;

    // The sheet must be the tiles packed as a grid of `columns`; the collision of every
    // solid, slope and one-way tile must cover its drawn pixels and nothing much more.
    static void Check(const Sheet& sheet, const std::vector<Tile>& tiles, int columns);
    static nlohmann::ordered_json ToJson(const Sheet& sheet, const std::vector<Tile>& tiles,
                                         int columns);
    static void Write(const Sheet& sheet, const std::vector<Tile>& tiles, int columns,
                      const std::string& dir);
    static const char* TypeName(TileKind kind);
};

}  // namespace df::artgen

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tiled/TiledColor.h"
#include "platform/tiled/TiledLayer.h"
#include "platform/tiled/TiledPoint.h"
#include "platform/tiled/TiledProperties.h"
#include "platform/tiled/TiledTileset.h"

namespace df {

// A loaded Tiled map: plain data, nothing of the engine. Tiled pixels (y down) become world
// units (y up) with (px, py) -> ((px - origin.x) / pixelsPerUnit,
// (HeightInPixels() - (py - origin.y)) / pixelsPerUnit): world (0, 0) is the grid's bottom-left.
struct TiledMap {
    // The map property that sets the scale; without it one tile is one world unit.
    static constexpr std::string_view kPixelsPerUnitProperty = "pixelsPerUnit";

    std::string path;  // as given to the loader; messages name the map by it
    std::string tiledVersion;
    std::string version;
    std::string type;  // the map's class
    std::string orientation = "orthogonal";
    std::string renderOrder = "right-down";
    // An infinite map's grid is the smallest that holds all its chunks; `width` and `height`
    // are then that grid's and `origin` its top-left corner in map pixels (0 otherwise).
    bool infinite = false;
    TiledPoint origin;
    int width = 0;  // tiles
    int height = 0;
    int tileWidth = 0;  // pixels
    int tileHeight = 0;
    int nextLayerId = 0;
    int nextObjectId = 0;
    float pixelsPerUnit = 1.0f;
    bool hasBackgroundColor = false;
    TiledColor backgroundColor;
    TiledPoint parallaxOrigin;  // pixels
    TiledProperties properties;

    // In GID order. Tilesets that only a template's tile object uses come after the map's own.
    std::vector<TiledTileset> tilesets;
    // Every layer in the editor's order (bottom first), groups flattened.
    std::vector<TiledLayer> layers;

    float WidthInPixels() const {
        return static_cast<float>(width) * static_cast<float>(tileWidth);
    }
    float HeightInPixels() const {
        return static_cast<float>(height) * static_cast<float>(tileHeight);
    }
    // Map pixels (y down) to world units (y up).
    TiledPoint ToWorld(TiledPoint pixels) const {
        return {(pixels.x - origin.x) / pixelsPerUnit,
                (HeightInPixels() - (pixels.y - origin.y)) / pixelsPerUnit};
    }

    const TiledLayer* FindLayer(std::string_view name) const;
    const TiledObject* FindObject(int objectId) const;
    const TiledTileset* TilesetOf(const TiledTileRef& tile) const;
    // nullptr also for a tile that has nothing but its place in the image.
    const TiledTile* TileOf(const TiledTileRef& tile) const;

    // A message in the loader's form: "<path>: <place>: <problem>".
    std::string Message(std::string_view place, std::string_view problem) const;
};

}  // namespace df

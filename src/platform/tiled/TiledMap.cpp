/*
 * Looks things up in a loaded map by scans and index checks; the pointers it returns aim into the
 * map's own vectors and last only while those stay unchanged.
 */
#include "platform/tiled/TiledMap.h"

namespace df {

const TiledLayer* TiledMap::FindLayer(std::string_view name) const {
    // The first match in list order wins when two layers share a full name.
    for (const TiledLayer& layer : layers) {
        if (layer.name == name) {
            return &layer;
        }
    }
    return nullptr;
}

const TiledObject* TiledMap::FindObject(int objectId) const {
    for (const TiledLayer& layer : layers) {
        if (const TiledObject* object = layer.FindObject(objectId)) {
            return object;
        }
    }
    return nullptr;
}

const TiledTileset* TiledMap::TilesetOf(const TiledTileRef& tile) const {
    // TileOf leans on this check: a negative index gives nullptr, not a lookup.
    if (tile.tileset < 0 || tile.tileset >= static_cast<int>(tilesets.size())) {
        return nullptr;
    }
    return &tilesets[static_cast<std::size_t>(tile.tileset)];
}

const TiledTile* TiledMap::TileOf(const TiledTileRef& tile) const {
    const TiledTileset* tileset = TilesetOf(tile);
    return tileset == nullptr ? nullptr : tileset->FindTile(tile.tileId);
}

std::string TiledMap::Message(std::string_view place, std::string_view problem) const {
    std::string message = path;
    message += ": ";
    message += place;
    message += ": ";
    message += problem;
    return message;
}

}  // namespace df

#pragma once

#include <string>
#include <vector>

#include "platform/tiled/TiledFrame.h"
#include "platform/tiled/TiledObject.h"
#include "platform/tiled/TiledProperties.h"
#include "platform/tiled/TiledShape.h"

namespace df {

// What a tileset says about one of its tiles beyond its place in the image.
struct TiledTile {
    int id = 0;
    std::string type;  // "type" or, as Tiled 1.9 wrote it, "class"
    TiledProperties properties;
    std::vector<TiledFrame> animation;
    double probability = 1.0;

    // The collision objects as drawn in the tile collision editor: pixels, y down, relative to
    // the top-left of the tile's image.
    std::vector<TiledObject> collision;
    // The same as shapes in that frame (rotation applied, before any flip of a cell).
    std::vector<TiledShape> collisionShapes;

    // Image-collection tilesets: the tile's own image (resolved) and, when only part of it is
    // the tile, that sub-rectangle in pixels.
    std::string image;
    int imageWidth = 0;
    int imageHeight = 0;
    int subX = 0;
    int subY = 0;
    int subWidth = 0;  // 0 = the whole image
    int subHeight = 0;
};

}  // namespace df

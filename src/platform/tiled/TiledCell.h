#pragma once

#include "platform/tiled/TiledRect.h"
#include "platform/tiled/TiledTileRef.h"

namespace df {

// One cell of a tile layer.
struct TiledCell {
    TiledTileRef tile;  // Empty() for a blank cell
    // The grid cell in world units (bottom-left corner, size), layer offset applied. A tile
    // image larger than the grid sticks out of it upwards and to the right, as in the editor.
    TiledRect world;
    // The tile's collision shapes in world units (flips and layer offset applied) are
    // TiledLayer::shapes[firstShape, firstShape + shapeCount): see TiledLayer::ShapesOf.
    int firstShape = 0;
    int shapeCount = 0;
};

}  // namespace df

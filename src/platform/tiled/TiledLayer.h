#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/tiled/TiledCell.h"
#include "platform/tiled/TiledColor.h"
#include "platform/tiled/TiledObject.h"
#include "platform/tiled/TiledPoint.h"
#include "platform/tiled/TiledProperties.h"
#include "platform/tiled/TiledShape.h"

namespace df {

enum class TiledLayerKind { Tile, Object, Image, Group };

// One layer of the flattened layer list. Groups stay in the list (before their children) so
// their properties are not lost; everything a group does to its children is already folded
// into the children.
struct TiledLayer {
    TiledLayerKind kind = TiledLayerKind::Tile;
    int id = 0;
    std::string name;  // with the names of its groups: "Group/Layer"
    std::string type;  // the layer's class
    int parent = -1;   // index of its group in TiledMap::layers, -1 at the top
    TiledProperties properties;

    // Combined with every enclosing group: offsets add, opacity, parallax and tint multiply,
    // visibility needs all of them visible.
    TiledPoint offset;       // pixels, y down
    TiledPoint worldOffset;  // the same in world units, y up
    float opacity = 1.0f;
    bool visible = true;
    TiledPoint parallax = {1.0f, 1.0f};
    TiledColor tint = TiledColor::White();

    // Tile layers: row-major, row 0 at the top as in the editor.
    int width = 0;
    int height = 0;
    std::vector<TiledCell> cells;
    // Every cell's collision shapes in world units, in cell order; one list, not one per cell,
    // so a large layer costs a handful of allocations rather than one per solid cell.
    std::vector<TiledShape> shapes;

    // Object layers.
    std::vector<TiledObject> objects;
    std::string drawOrder = "topdown";
    bool hasColor = false;
    TiledColor color;

    // Image layers (parallax backgrounds).
    std::string image;  // resolved against the map
    int imageWidth = 0;
    int imageHeight = 0;
    bool repeatX = false;
    bool repeatY = false;
    bool hasTransparentColor = false;
    TiledColor transparentColor;

    // The cell at column `column`, row `row` (row 0 at the top); nullptr outside the layer.
    const TiledCell* CellAt(int column, int row) const;
    std::span<const TiledShape> ShapesOf(const TiledCell& cell) const;
    const TiledObject* FindObject(int objectId) const;
    // How messages name it: layer "Group/Ground".
    std::string Place() const;
};

}  // namespace df

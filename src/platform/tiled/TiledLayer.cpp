/*
 * Answers lookups over a layer's flat arrays: a cell by column and row, a cell's slice of the
 * shared shape list, an object by its id.
 */
#include "platform/tiled/TiledLayer.h"

#include <cstddef>

namespace df {

const TiledCell* TiledLayer::CellAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) {
        return nullptr;
    }
    // Row-major: column 3 of row 2 in a layer 10 wide is cell 23.
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(column);
    if (index >= cells.size()) {
        return nullptr;
    }
    return &cells[index];
}

std::span<const TiledShape> TiledLayer::ShapesOf(const TiledCell& cell) const {
    // The range is checked against the list as it is now, so a cell whose shapes were dropped
    // gives an empty span.
    if (cell.shapeCount <= 0 || cell.firstShape < 0 ||
        static_cast<std::size_t>(cell.firstShape) + static_cast<std::size_t>(cell.shapeCount) >
            shapes.size()) {
        return {};
    }
    return {shapes.data() + cell.firstShape, static_cast<std::size_t>(cell.shapeCount)};
}

const TiledObject* TiledLayer::FindObject(int objectId) const {
    for (const TiledObject& object : objects) {
        if (object.id == objectId) {
            return &object;
        }
    }
    return nullptr;
}

std::string TiledLayer::Place() const {
    return "layer \"" + name + "\"";
}

}  // namespace df

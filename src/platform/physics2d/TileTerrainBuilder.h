#pragma once

#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/physics2d/TileTerrainOutline.h"

namespace df {

// Merges the collision shapes of a tile grid into outlines without internal seams, so a body
// sliding over a row of tiles never catches on an edge between two of them and a ray along a
// surface meets one face. Solid cells and cells with their own polygons (slopes of any angle)
// merge together; one-way cells merge only with each other and stay tagged one-way. Pure
// geometry: the map loader turns the outlines into colliders.
//
// Cell (x, y) covers origin + [x, x + 1] × [y, y + 1] cell sizes, y up. Shapes of different
// cells are expected not to overlap, only to touch.
class TileTerrainBuilder {
  public:
    explicit TileTerrainBuilder(Vector2 origin = Vector2::zero(),
                                Vector2 cellSize = Vector2::one());

    void AddSolidCell(int x, int y, bool oneWay = false);
    // A collision polygon of cell (x, y) in cell units, (0, 0) its lower-left corner and (1, 1)
    // its upper-right: any simple polygon, either winding. A malformed one (fewer than three
    // corners, no area, crossing itself, not a number) is left out: the reason goes to
    // `problem` when given, else to the log.
    bool AddCellPolygon(int x, int y, const std::vector<Vector2>& points, bool oneWay = false,
                        std::string* problem = nullptr);

    std::vector<TileTerrainOutline> Build() const;

  private:
    struct CellShape {
        int x = 0;
        int y = 0;
        std::vector<Vector2> points;  // counter-clockwise, cell units
        bool oneWay = false;
    };

    Vector2 origin_;
    Vector2 cellSize_;
    std::vector<CellShape> shapes_;
};

}  // namespace df

#pragma once

#include <array>
#include <vector>

#include "Canvas.h"
#include "Palette.h"
#include "Shape.h"
#include "Vec2.h"

namespace df::artgen {

// Paints ground tiles by drawing the tile in the middle of its 3x3 neighbourhood and keeping
// the middle: edges, corners, slopes and their fills then meet their neighbours without seams,
// because every texture repeats every tile and every edge effect looks at the real neighbours.
class TerrainPainter {
  public:
    static constexpr int kTile = 32;
    // A cell's solid part as a polygon in tile pixels; empty means air.
    using Cell = std::vector<Vec2>;
    // Row-major: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
    using Context = std::array<Cell, 9>;

    explicit TerrainPainter(const WorldPalette& palette, World world)
        : palette_(palette), world_(world) {}

    static Cell Air() { return {}; }
    static Cell Full();

    Canvas Paint(const Context& context) const;

  private:
    Shape BuildMask(const Context& context) const;
    Color SurfaceTone(int x, int depth, int band, int visibleDepth) const;
    Color BodyTone(int x, int y) const;
    int Band(int x) const;
    int Scallop(int x) const;

    const WorldPalette& palette_;
    World world_;
};

}  // namespace df::artgen

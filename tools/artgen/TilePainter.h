#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Palette.h"
#include "Tile.h"

namespace df::artgen {

// Draws one world's tileset in its fixed order (the same ids in every world, so a map can
// change world by changing tileset): ground pieces, walls, slopes, platforms, hazards,
// decorations and the liquid.
class TilePainter {
  public:
    static constexpr int kTile = 32;
    static constexpr int kColumns = 8;
    static constexpr int kLiquidFrames = 4;
    static constexpr int kLiquidFrameMs = 180;

    explicit TilePainter(World world);

    std::vector<Tile> Paint() const;

  private:
    Canvas Bricks(bool cap, bool backdrop) const;
    Canvas Crate() const;
    Canvas Sign() const;
    Canvas Spikes() const;
    Canvas Platform(int piece) const;  // -1 left, 0 middle, 1 right
    Canvas LiquidSurface(int frame) const;
    Canvas LiquidFill() const;
    std::string LiquidName() const;

    World world_;
    const WorldPalette& palette_;
};

}  // namespace df::artgen

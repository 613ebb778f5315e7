#pragma once

#include <vector>

#include "Canvas.h"
#include "Palette.h"
#include "Tile.h"

namespace df::artgen {

// The six non-colliding props of a world, each standing on the bottom edge of its tile so it
// sits on the ground tile below it.
class DecorationPainter {
  public:
    static constexpr int kCount = 6;

    explicit DecorationPainter(World world);

    std::vector<Tile> Paint() const;

  private:
    Canvas GrassTuft(const Ramp& ramp) const;
    Canvas Flower() const;
    Canvas Rock(bool glowing) const;
    Canvas Bush() const;
    Canvas Mushroom() const;
    Canvas Stump() const;
    Canvas Cactus() const;
    Canvas BarrelCactus() const;
    Canvas Skull() const;
    Canvas Bones() const;
    Canvas Crystal(bool cluster) const;
    Canvas LavaBubble() const;
    Canvas EmberVent() const;

    World world_;
    const WorldPalette& palette_;
};

}  // namespace df::artgen

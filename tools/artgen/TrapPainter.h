#pragma once

#include <vector>

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// Traps and hazards: the spear, the falling spiked block, the crumbling platform (whole and
// cracked), the bridge plank, the boulder, the laser emitter, the flame vent with its flame
// and the cannon (carriage and barrel).
class TrapPainter {
  public:
    static constexpr int kTile = 32;

    void Paint(SheetBuilder& sheet) const;

  private:
    Canvas Spear() const;
    Canvas SpikedBlock() const;
    Canvas Crumble(bool cracked) const;
    Canvas Plank() const;
    Canvas Boulder() const;
    Canvas LaserEmitter() const;
    Canvas FlameVent() const;
    std::vector<Canvas> Flame() const;
    Canvas CannonCarriage() const;
    Canvas CannonBarrel() const;
};

}  // namespace df::artgen

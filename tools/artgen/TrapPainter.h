#pragma once

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// Traps and hazards: the spear, the falling spiked block, the crumbling platform (whole and
// cracked), the bridge plank, the boulder and the laser emitter.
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
};

}  // namespace df::artgen

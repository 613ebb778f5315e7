#pragma once

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// Pieces of the camera-and-effects corner: the breakable wooden crate, the two rune stones
// that burst into darts when the hero steps near, and the far cloud of the parallax layer.
class ExtraPiecePainter {
  public:
    static constexpr int kTile = 32;

    void Paint(SheetBuilder& sheet) const;

  private:
    Canvas Crate() const;
    Canvas RuneStone(bool twister) const;
    Canvas Cloud() const;
};

}  // namespace df::artgen

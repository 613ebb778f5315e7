#pragma once

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// The glow that hangs over a burning lava pool: heat rising off the surface, brightest at the
// lava and fading to nothing a tile above it, with a few embers; in the items sheet.
class LavaPainter {
  public:
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 48;

    void Paint(SheetBuilder& sheet) const;

  private:
    Canvas Glow() const;
};

}  // namespace df::artgen

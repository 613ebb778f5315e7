#pragma once

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// The panels of the ending comic: the Lava boss falling into the fire, the hero at the
// treasure, and the way home. Drawn at half the size the scene shows them, like the first
// world's comic.
class EndingComicPainter {
  public:
    static constexpr int kPanelWidth = 260;
    static constexpr int kPanelHeight = 150;

    void Paint(SheetBuilder& sheet) const;

    Canvas Fall() const;
    Canvas Treasure() const;
    Canvas Home() const;
};

}  // namespace df::artgen

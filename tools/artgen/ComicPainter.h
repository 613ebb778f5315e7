#pragma once

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// The panels of the first world's story comic: the hidden treasure, the hero setting out and
// the three worlds between them. The scene scales each panel up by two, so they are drawn at
// half the size they are shown.
class ComicPainter {
  public:
    static constexpr int kPanelHeight = 150;
    static constexpr int kTreasureWidth = 300;
    static constexpr int kHeroWidth = 260;
    static constexpr int kWorldsWidth = 500;

    void Paint(SheetBuilder& sheet) const;

    Canvas Treasure() const;
    Canvas Hero() const;
    Canvas Worlds() const;
};

}  // namespace df::artgen

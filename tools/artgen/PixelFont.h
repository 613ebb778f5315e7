#pragma once

#include "Canvas.h"

namespace df::artgen {

// A tiny bitmap font (5x7 cells) for the few glyphs baked into sprites, such as the bonus
// block's question mark. Real text is the game's job.
class PixelFont {
  public:
    static constexpr int kGlyphW = 5;
    static constexpr int kGlyphH = 7;

    // Draws `text` with its top-left at (x, y), each font pixel `scale` canvas pixels wide;
    // returns false for a character the font lacks.
    static bool Draw(Canvas& c, const char* text, int x, int y, int scale, Color colour);
};

}  // namespace df::artgen

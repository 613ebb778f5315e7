/*
 * Stamps short strings into a canvas by looking up each character in a small table of 5x7 patterns
 * and filling one square per '#'. The table holds just six glyphs; a character it lacks leaves a
 * gap and turns the result false, but the rest of the text is still drawn.
 */
#include "PixelFont.h"

namespace df::artgen {
namespace {

struct Glyph {
    char ch;
    const char* rows[PixelFont::kGlyphH];
};

constexpr Glyph kGlyphs[] = {
    {'?', {".###.", "#...#", "....#", "..##.", "..#..", ".....", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
};

}  // namespace

bool PixelFont::Draw(Canvas& c, const char* text, int x, int y, int scale, Color colour) {
    bool all = true;
    for (const char* ch = text; *ch; ++ch) {
        const Glyph* glyph = nullptr;
        for (const Glyph& g : kGlyphs) {
            glyph = g.ch == *ch ? &g : glyph;
        }
        // Advance as for a drawn glyph, so what follows keeps its place: at scale 2 each character
        // takes (5 + 1) * 2 = 12 pixels.
        if (!glyph) {
            all = false;
            x += (kGlyphW + 1) * scale;
            continue;
        }
        for (int gy = 0; gy < kGlyphH; ++gy) {
            for (int gx = 0; gx < kGlyphW; ++gx) {
                if (glyph->rows[gy][gx] == '#') {
                    c.FillRect(x + gx * scale, y + gy * scale, scale, scale, colour);
                }
            }
        }
        x += (kGlyphW + 1) * scale;
    }
    return all;
}

}  // namespace df::artgen

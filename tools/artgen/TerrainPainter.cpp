/*
 * Paints one terrain tile from the solid shapes of a 3x3 block of cells, with the painted tile in
 * the middle. Paint merges the cells into one mask, notches its top edge, measures each pixel's
 * distance to air in four directions, and picks a colour from those depths. Neighbours take part
 * only so that edges and depths continue across tile seams. Patterns take their inputs from
 * coordinates wrapped to one tile, so they line up when tiles are placed side by side.
 */
#include "TerrainPainter.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace df::artgen {
namespace {

constexpr int kSpan = TerrainPainter::kTile * 3;
constexpr int kFar = 1000;  // depth of pixels whose run reaches the context border
constexpr float kCornerRadius = 5.0f;
constexpr int kInnerLip = 5;

// Distance, in solid pixels, to the nearest air in one direction (0 = touching air).
struct DepthField {
    // Far larger than a real run, which is shorter than kSpan, so a counted depth can't be
    // mistaken for kFar.
    std::vector<int> values = std::vector<int>(kSpan * kSpan, kFar);
    int& At(int x, int y) { return values[static_cast<size_t>(y * kSpan + x)]; }
    int At(int x, int y) const { return values[static_cast<size_t>(y * kSpan + x)]; }
};

// Measures depth towards (dx, dy), of which exactly one is nonzero. Air gets -1, so the first
// solid pixel after it counts up to 0. For (0, -1) each column is walked from the top down, and
// air, solid, solid gives -1, 0, 1.
DepthField Scan(const Shape& mask, int dx, int dy) {
    DepthField field;
    // Walk against the direction so each pixel sees the run since the last air pixel.
    const bool horizontal = dx != 0;
    for (int line = 0; line < kSpan; ++line) {
        // Starting at kFar treats the world beyond the context as solid, so its border gets no
        // outline.
        int run = kFar;
        for (int step = 0; step < kSpan; ++step) {
            const int i = (dx > 0 || dy > 0) ? kSpan - 1 - step : step;
            const int x = horizontal ? i : line;
            const int y = horizontal ? line : i;
            if (!mask.Has(x, y)) {
                run = -1;
                field.At(x, y) = -1;
                continue;
            }
            // kFar is sticky until the first air pixel resets the run.
            run = run >= kFar ? kFar : run + 1;
            field.At(x, y) = run;
        }
    }
    return field;
}

constexpr float kCrackWidth = 0.6f;
constexpr int kCellsPerTile = 4;

struct CellHit {
    float first;  // distance to the nearest cell centre
    float edge;   // distance to the border with the next nearest cell
    int cell;
};

// The second addition handles negative input, for which % gives a negative remainder: with a tile
// of 32, -1 becomes 31.
int Wrap(int v) {
    return ((v % TerrainPainter::kTile) + TerrainPainter::kTile) % TerrainPainter::kTile;
}

// Expects the point order that Full() produces. A square listed from a different corner does not
// match, and its corners would stay unrounded.
bool IsFull(const TerrainPainter::Cell& cell) {
    return cell.size() == 4 && cell[0].x == 0 && cell[0].y == 0 &&
           cell[2].x == TerrainPainter::kTile && cell[2].y == TerrainPainter::kTile;
}

// Jittered cell centres, a 2x2 grid per tile repeated every tile: the distance to the border
// between the nearest two gives cracks, the distance to the nearest gives blobs.
CellHit NearestCells(int x, int y) {
    // Expects coordinates already wrapped to one tile, because the search below reaches only one
    // tile to each side.
    constexpr float kT = static_cast<float>(TerrainPainter::kTile);
    constexpr float kCell = kT / 2.0f;
    constexpr float kJitter = 5.0f;
    const float px = static_cast<float>(x) + 0.5f;
    const float py = static_cast<float>(y) + 0.5f;
    float d1 = 1e9f, d2 = 1e9f;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int cell = 0;
    for (int i = 0; i < kCellsPerTile; ++i) {
        const float jx = (Rng::HashUnit(i, 0, 50) * 2.0f - 1.0f) * kJitter;
        const float jy = (Rng::HashUnit(i, 1, 50) * 2.0f - 1.0f) * kJitter;
        const float cx = static_cast<float>(i % 2) * kCell + kCell / 2 + jx;
        const float cy = static_cast<float>(i / 2) * kCell + kCell / 2 + jy;
        // Trying the copies in adjacent tiles lets a pixel near the seam see centres across it.
        // Copies share the index i, so a cell cut by the seam keeps one identity and one colour.
        for (int oy = -1; oy <= 1; ++oy) {
            for (int ox = -1; ox <= 1; ++ox) {
                const float qx = cx + static_cast<float>(ox) * kT;
                const float qy = cy + static_cast<float>(oy) * kT;
                const float d = (px - qx) * (px - qx) + (py - qy) * (py - qy);
                if (d < d1) {
                    // The old nearest becomes the second nearest before it is overwritten.
                    d2 = d1, x2 = x1, y2 = y1;
                    d1 = d, x1 = qx, y1 = qy, cell = i;
                } else if (d < d2) {
                    d2 = d, x2 = qx, y2 = qy;
                }
            }
        }
    }
    const float gap = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // d1 and d2 are squared distances, and this quotient is the distance to the line midway
    // between the two centres. With centres 10 apart and a pixel on the line joining them, 3 from
    // the nearest, it is (49 - 9) / 20 = 2, which is 5 - 3.
    return CellHit{std::sqrt(d1), (d2 - d1) / (2.0f * gap), cell};
}

}  // namespace

TerrainPainter::Cell TerrainPainter::Full() {
    const float t = static_cast<float>(kTile);
    return {{0, 0}, {t, 0}, {t, t}, {0, t}};
}

Shape TerrainPainter::BuildMask(const Context& context) const {
    Shape mask(kSpan, kSpan);
    // Cells are in row order: 0 is the top left, 4 the centre, 8 the bottom right. Each polygon is
    // in its own tile's coordinates and is shifted into place here.
    for (int i = 0; i < 9; ++i) {
        const float ox = static_cast<float>((i % 3) * kTile);
        const float oy = static_cast<float>((i / 3) * kTile);
        std::vector<Vec2> poly;
        for (const Vec2& p : context[static_cast<size_t>(i)]) {
            poly.push_back({p.x + ox, p.y + oy});
        }
        mask.Polygon(poly);
    }
    // Convex corners of a full centre round off; concave ones stay square.
    if (IsFull(context[4])) {
        // Only the four direct neighbours decide which corners are convex; diagonal cells play no
        // part.
        const bool up = context[1].empty();
        const bool down = context[7].empty();
        const bool left = context[3].empty();
        const bool right = context[5].empty();
        const float lo = static_cast<float>(kTile);
        const float hi = static_cast<float>(2 * kTile);
        // Removes the part of a corner square that lies outside the circle. (cx, cy) is the
        // circle's centre and (qx, qy) the square's top left. For the upper left corner of a
        // 32-pixel tile, the square spans 32 to 37 on both axes and the circle is centred on 37,
        // 37.
        auto carve = [&](float cx, float cy, float qx, float qy) {
            Shape corner(kSpan, kSpan);
            corner.Rect(qx, qy, kCornerRadius, kCornerRadius);
            Shape keep(kSpan, kSpan);
            keep.Circle(cx, cy, kCornerRadius);
            corner.Subtract(keep);
            mask.Subtract(corner);
        };
        const float r = kCornerRadius;
        if (up && left)
            carve(lo + r, lo + r, lo, lo);
        if (up && right)
            carve(hi - r, lo + r, hi - r, lo);
        if (down && left)
            carve(lo + r, hi - r, lo, hi - r);
        if (down && right)
            carve(hi - r, hi - r, hi - r, hi - r);
    }
    return mask;
}

// Thickness of the surface layer in column x, measured from the unnotched top. Dividing the
// wrapped column keeps neighbouring columns in steps of equal thickness: 4 wide for desert, 3 for
// lava and 2 otherwise.
int TerrainPainter::Band(int x) const {
    const int w = Wrap(x);
    switch (world_) {
        case World::Desert:
            return 6 + static_cast<int>(Rng::Hash(w / 4, 1, 31) % 2);
        case World::Lava:
            return 5 + static_cast<int>(Rng::Hash(w / 3, 2, 32) % 2);
        default: {
            // Grass hangs in drips here and there.
            const std::uint32_t h = Rng::Hash(w / 2, 3, 33);
            // Gives 7 or 8, or 10 or 11 where a drip hangs.
            return 7 + static_cast<int>(h % 2) + ((h % 7) == 0 ? 3 : 0);
        }
    }
}

// Number of pixels to remove from the top of column x; Paint drops those whose depth is below it,
// so 2 removes depths 0 and 1.
int TerrainPainter::Scallop(int x) const {
    const int w = Wrap(x);
    switch (world_) {
        case World::Desert:
            return (w % 16 == 7 || w % 16 == 8) ? 1 : 0;
        case World::Lava:
            return static_cast<int>(Rng::Hash(w / 3, 4, 34) % 3 == 0);
        default: {
            // Blades: every few columns a notch, so the edge reads as grass.
            static constexpr int kPattern[kTile] = {0, 1, 2, 1, 0, 0, 1, 0, 2, 1, 0, 0, 0, 1, 2, 0,
                                                    0, 1, 0, 0, 2, 1, 0, 1, 0, 0, 1, 2, 1, 0, 0, 1};
            return kPattern[w];
        }
    }
}

// depth is counted from the unnotched top and places the pixel within the band, while visibleDepth
// is counted from the notched edge and places the highlight. The order of the tests matters: the
// highlight wins over the dark lower rim. With band 7, depth 6 is dark and depth 5 is shade.
Color TerrainPainter::SurfaceTone(int x, int depth, int band, int visibleDepth) const {
    const Ramp& s = palette_.surface;
    const float speck = Rng::HashUnit(Wrap(x), depth, 40);
    if (visibleDepth <= 1) {
        return s.light;
    }
    if (depth >= band - 1) {
        return s.dark;
    }
    if (depth >= band - 2) {
        return s.shade;
    }
    if (world_ == World::Lava && depth == band - 3 && speck < 0.35f) {
        return palette_.glow;
    }
    if (speck < 0.12f) {
        return s.light;
    }
    return s.base;
}

Color TerrainPainter::BodyTone(int x, int y) const {
    const int wx = Wrap(x);
    const int wy = Wrap(y);
    const Ramp& g = palette_.ground;
    switch (world_) {
        case World::Desert: {
            // Sandstone strata, gently waving so they are not ruler-straight.
            const int wave = static_cast<int>(
                std::lround(std::sin(static_cast<float>(wx) * 6.2831853f / 32.0f) * 1.2f));
            const int row = Wrap(wy + wave);
            if (row == 9 || row == 10 || row == 24) {
                return g.light;
            }
            if (row == 11 || row == 18 || row == 25) {
                return g.shade;
            }
            if (Rng::HashUnit(wx, wy, 41) < 0.06f) {
                return palette_.groundSpeck;
            }
            return g.base;
        }
        case World::Lava: {
            // Basalt cells split by glowing cracks; the cells repeat every tile.
            const CellHit hit = NearestCells(wx, wy);
            // Tested from the crack outwards: the glowing line first, then a one-pixel halo, then
            // specks and the cell's own tone. Hashing the cell index gives a whole cell or its
            // crack edge one choice.
            if (hit.edge < kCrackWidth) {
                return Rng::Hash(hit.cell, 0, 42) % 2 == 0 ? palette_.liquid.dark.Mix(g.dark, 0.3f)
                                                           : palette_.liquid.shade;
            }
            if (hit.edge < kCrackWidth + 1.0f) {
                return palette_.liquid.dark.Mix(g.dark, 0.4f);
            }
            if (Rng::HashUnit(wx, wy, 43) < 0.06f) {
                return palette_.groundSpeck;
            }
            return Rng::Hash(hit.cell, 1, 44) % 2 ? g.base : g.shade.Mix(g.base, 0.5f);
        }
        default: {
            // Dirt with specks and a few pebbles; pebbles wrap around the tile.
            struct Pebble {
                int x, y;
            };
            static constexpr Pebble kPebbles[] = {{7, 17}, {23, 27}};
            for (const Pebble& p : kPebbles) {
                // Shifting by 16 around the wrap gives the signed shortest offset, -16 to 15. For
                // a pebble at x 23, column 1 gives 10, the same as column 33 would.
                const int dx = Wrap(wx - p.x + 16) - 16;
                const int dy = Wrap(wy - p.y + 16) - 16;
                // A pebble is 3 wide and 2 high. The one at 7, 17 covers columns 6 to 8 of rows 16
                // and 17, is lit at the top left, shaded at the bottom right, and casts a shadow
                // on row 18.
                if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 0) {
                    if (dy == -1 && dx <= 0) {
                        return palette_.stone.light;
                    }
                    return dx == 1 && dy == 0 ? palette_.stone.shade : palette_.stone.base;
                }
                if (dy == 1 && dx >= -1 && dx <= 1) {
                    return g.shade;
                }
            }
            const float n = Rng::HashUnit(wx, wy, 44);
            if (n < 0.07f) {
                return palette_.groundSpeck;
            }
            if (n > 0.97f) {
                return g.light;
            }
            // Darker clods break up the repeat of identical fill tiles.
            const CellHit hit = NearestCells(wx, wy);
            if (hit.first < 1.6f && Rng::Hash(hit.cell, 2, 45) % 2 == 0) {
                return g.shade;
            }
            return g.base;
        }
    }
}

// Example for a column with band 7 and a notch of 2, away from other edges: depths 0 and 1 vanish,
// 2 is outline, 3 highlight, 4 surface base or a light speck, 5 shade, 6 dark, 7 and 8 shadow, and
// the body starts at 9.
Canvas TerrainPainter::Paint(const Context& context) const {
    const Shape solid = BuildMask(context);
    // Scallop the top surface into blades/ripples, then take depths on what stays visible.
    const DepthField rawTop = Scan(solid, 0, -1);
    // Carving goes into a copy guided by depths taken beforehand, so removing one pixel does not
    // expose the next to further carving.
    Shape visible = solid;
    for (int y = 0; y < kSpan; ++y) {
        for (int x = 0; x < kSpan; ++x) {
            const int d = rawTop.At(x, y);
            if (d >= 0 && d < Scallop(x)) {
                visible.Set(x, y, false);
            }
        }
    }
    const DepthField top = Scan(visible, 0, -1);
    const DepthField bottom = Scan(visible, 0, 1);
    const DepthField left = Scan(visible, -1, 0);
    const DepthField right = Scan(visible, 1, 0);

    // True where the diagonal cell is empty but both cells beside it are filled, which makes a
    // concave corner at that side of the tile.
    const bool innerTopLeft = !context[0].size() && !context[1].empty() && !context[3].empty();
    const bool innerTopRight = !context[2].size() && !context[1].empty() && !context[5].empty();

    Canvas out(kTile, kTile);
    for (int ly = 0; ly < kTile; ++ly) {
        for (int lx = 0; lx < kTile; ++lx) {
            const int x = lx + kTile;
            const int y = ly + kTile;
            // Pixels outside the visible shape are skipped and keep the fresh canvas's initial
            // value.
            if (!visible.Has(x, y)) {
                continue;
            }
            const int dTop = top.At(x, y);
            const int dBottom = bottom.At(x, y);
            const int dLeft = left.At(x, y);
            const int dRight = right.At(x, y);
            // Depth 0 in any direction means the pixel touches air. These depths come from the
            // notched shape, so the outline follows the blades.
            if (std::min({dTop, dBottom, dLeft, dRight}) == 0) {
                out.Set(lx, ly, palette_.outline);
                continue;
            }
            // Taken from the unnotched mask so that the band's lower edge does not repeat the
            // notches above it.
            const int surfaceDepth = rawTop.At(x, y);
            const int band = Band(x);
            // Where a wall rises from the ground, the surface tucks in under it a little.
            int lip = -1;
            if (innerTopLeft) {
                // Largest in the corner, falling by 1 per row and 2 per column, which makes a
                // wedge twice as tall as it is wide. With band 7 the top row gives 7, 5, 3, 1 and
                // then nothing.
                lip = std::max(lip, band - ly - lx * 2);
            }
            if (innerTopRight) {
                lip = std::max(lip, band - ly - (kTile - 1 - lx) * 2);
            }
            Color tone;
            if (surfaceDepth < band) {
                tone = SurfaceTone(x, surfaceDepth, band, dTop);
            } else if (lip > 0 && ly < kInnerLip + band) {
                // A larger lip means a smaller depth, so the wedge runs from surface tones in the
                // corner to the dark rim at its edge. Passing kFar turns off the highlight, as no
                // air lies directly above.
                tone = SurfaceTone(x, band - lip, band, kFar);
            } else if (surfaceDepth < band + 2 && surfaceDepth < kFar) {
                tone = palette_.ground.dark;  // shadow under the surface lip
            } else {
                tone = BodyTone(x, y);
            }
            // Light from the upper left: lit left faces, shaded right and bottom faces.
            if (surfaceDepth >= band) {
                if (dRight <= 1 || dBottom <= 1) {
                    tone = palette_.ground.dark;
                } else if (dRight <= 3 || dBottom <= 3) {
                    tone = palette_.ground.shade;
                } else if (dLeft <= 1) {
                    tone = palette_.ground.light;
                }
            } else if (dRight <= 1) {
                tone = palette_.surface.shade;
            }
            out.Set(lx, ly, tone);
        }
    }
    return out;
}

}  // namespace df::artgen

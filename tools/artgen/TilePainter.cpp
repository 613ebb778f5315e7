/*
 * Builds one world's complete list of 32x32 tiles, each with its image, kind, collision polygon
 * and, for liquids, its name and animation. Paint drives the work: it gets ground and slope art by
 * handing a TerrainPainter a 3x3 context of cells, calls the drawing methods here for walls,
 * props, platforms and liquid, and splices in the tiles of a DecorationPainter. A tile's position
 * in the returned vector is its id, so inserting, removing or reordering a push_back shifts the
 * ids after it. The drawing methods each return a fresh canvas and share nothing but the world and
 * its palette, and the world picks materials and extra details such as moss or glowing joints.
 */
#include "TilePainter.h"

#include <cmath>
#include <functional>

#include "DecorationPainter.h"
#include "Painter.h"
#include "Rng.h"
#include "TerrainPainter.h"

namespace df::artgen {
namespace {

using Cell = TerrainPainter::Cell;
using Context = TerrainPainter::Context;

constexpr float kT = static_cast<float>(TilePainter::kTile);
constexpr float kHalf = kT / 2.0f;
constexpr int kPlatformThickness = 10;
constexpr int kOneWayDepth = 6;
constexpr int kSpikeBase = 26;
constexpr int kSpikeTip = 12;
constexpr int kLiquidLevel = 7;
constexpr float kPi2 = 6.2831853f;

Cell A() {
    return TerrainPainter::Air();
}
Cell S() {
    return TerrainPainter::Full();
}
// Slope cells, y down: 45° rising to the right / left, and the 30° pairs (low, high halves).
Cell Rise45() {
    // The solid part lies below the diagonal from bottom left to top right. The same points serve
    // as paint mask and as collision polygon, so changing them moves both the art and the ground.
    return {{0, kT}, {kT, 0}, {kT, kT}};
}
Cell Fall45() {
    return {{0, 0}, {kT, kT}, {0, kT}};
}
Cell Rise30Low() {
    // The low half climbs from y 32 to y 16 and the high half goes on from 16 to 0. Both must use
    // kHalf at the shared edge, or a step appears where the two tiles meet.
    return {{0, kT}, {kT, kHalf}, {kT, kT}};
}
Cell Rise30High() {
    return {{0, kHalf}, {kT, 0}, {kT, kT}, {0, kT}};
}
Cell Fall30High() {
    // Mirror of the rising pair: this half comes first from left to right, dropping from y 0 to
    // 16, and the low half takes over at 16.
    return {{0, 0}, {kT, kHalf}, {kT, kT}, {0, kT}};
}
Cell Fall30Low() {
    return {{0, kHalf}, {kT, kT}, {0, kT}};
}

std::vector<Vec2> RectPolygon(float x, float y, float w, float h) {
    // Corner order matters: TilesetWriter takes point 0 as the top left and point 2 as the bottom
    // right when it writes a rectangle.
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

Tile Make(const std::string& name, TileKind kind, Canvas image) {
    Tile t;
    t.name = name;
    t.kind = kind;
    t.image = std::move(image);
    return t;
}

Tile Solid(const std::string& name, Canvas image) {
    // The collision is the full tile whatever the image shows, so ground edges, walls and crates
    // all fit together as 32x32 blocks.
    Tile t = Make(name, TileKind::Solid, std::move(image));
    t.collision = RectPolygon(0, 0, kT, kT);
    t.collisionIsRect = true;
    return t;
}

Tile Slope(const std::string& name, Canvas image, Cell polygon) {
    Tile t = Make(name, TileKind::Slope, std::move(image));
    // collisionIsRect stays false here, so the shape is exported point by point.
    t.collision = std::move(polygon);
    return t;
}

}  // namespace

// palette_ is a reference, not a copy, so the palette that For returns has to outlive this
// painter. It is chosen from the parameter, which keeps it independent of member order.
TilePainter::TilePainter(World world) : world_(world), palette_(Palette::For(world)) {}

Canvas TilePainter::Bricks(bool cap, bool backdrop) const {
    constexpr int kBrickH = 8;
    constexpr int kBrickW = 16;
    constexpr int kCapH = 7;
    // A copy, because the backdrop branch replaces it and the shared palette must stay as it is.
    Ramp stone = palette_.stone;
    if (backdrop) {
        // Pushed back: darker, flatter, no outline, so it never reads as solid.
        const Color dim = palette_.skyTop.Mix(palette_.outline, 0.6f);
        stone = Ramp{stone.light.Mix(dim, 0.55f), stone.base.Mix(dim, 0.55f),
                     stone.shade.Mix(dim, 0.55f), stone.dark.Mix(dim, 0.55f), stone.outline};
    }
    Canvas c(kTile, kTile);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const int row = y / kBrickH;
            // Odd rows shift by half a brick, 8 pixels. Two 16-pixel bricks and four 8-pixel rows
            // fill the tile exactly, so the bond carries on into the neighbouring tiles.
            const int offset = (row % 2) * (kBrickW / 2);
            const int bx = (x + offset) % kBrickW;
            const int by = y % kBrickH;
            // The % 2 gives both halves of a brick cut by the tile edge the same number. In row 1,
            // x 0 to 7 yields 0 and x 24 to 31 yields 2 % 2 = 0, so the two halves get the same
            // tint when tiles sit side by side.
            const int brick = ((x + offset) / kBrickW) % 2 + row * 2;
            Color tone = stone.base;
            // Mortar sits on the right and bottom of a brick only, which leaves a single joint
            // line where tiles meet. The branch order also settles the corners: mortar beats the
            // lit edge, and the lit edge beats the shaded one.
            if (bx == kBrickW - 1 || by == kBrickH - 1) {
                tone = stone.dark;
                if (world_ == World::Lava && !backdrop && Rng::HashUnit(x, y, 7) < 0.45f) {
                    tone = palette_.liquid.shade;
                }
            } else if (by == 0 || bx == 0) {
                tone = stone.light;
            } else if (by == kBrickH - 2 || bx == kBrickW - 2) {
                tone = stone.shade;
            } else if (Rng::Hash(brick, 0, 8) % 3 == 0) {
                tone = stone.base.Mix(stone.shade, 0.35f);
            } else if (Rng::HashUnit(x, y, 9) < 0.05f) {
                tone = stone.shade;
            }
            // Moss is decided from x and the brick row, not from y, so both pixels of a tuft
            // appear or stay away together. It comes after the brick tones and may therefore cover
            // a vertical joint.
            if (world_ == World::Forest && !backdrop && by <= 1 &&
                Rng::HashUnit(x, row, 10) < 0.3f) {
                tone = by == 0 ? palette_.foliage.base : palette_.foliage.shade;
            }
            c.Set(x, y, tone);
        }
    }
    // The cap is painted last and replaces rows 0 to 6, including any moss there: outline, light
    // edge, three body rows, shade, outline. The joints at x 15 and 31 keep it repeating across
    // tiles.
    if (cap) {
        for (int x = 0; x < kTile; ++x) {
            c.Set(x, 0, palette_.outline);
            c.Set(x, 1, stone.light);
            for (int y = 2; y < kCapH - 2; ++y) {
                c.Set(x, y, (x % 16 == 15) ? stone.shade : stone.base.Mix(stone.light, 0.3f));
            }
            c.Set(x, kCapH - 2, stone.shade);
            c.Set(x, kCapH - 1, palette_.outline);
        }
    }
    return c;
}

Canvas TilePainter::Crate() const {
    Canvas c(kTile, kTile);
    Painter p(c);
    const Ramp& wood = world_ == World::Lava ? palette_.stone : palette_.wood;
    Shape body(kTile, kTile);
    body.Rect(1, 1, kT - 2, kT - 2);
    p.Part(body, wood);
    Shape inner(kTile, kTile);
    inner.Rect(6, 6, kT - 12, kT - 12);
    p.Fill(inner, wood.shade);
    // Diagonal brace, lit along its upper edge.
    Shape brace(kTile, kTile);
    brace.Capsule({7, kT - 8}, {kT - 8, 7}, 4);
    // Clipping to the recessed panel keeps the round ends of the brace from spilling onto the
    // frame, which is drawn afterwards.
    brace.Intersect(inner);
    p.Shaded(brace, wood);
    Shape frame(kTile, kTile);
    frame.Rect(1, 1, kT - 2, kT - 2).Rect(5, 5, kT - 10, kT - 10, false);
    p.Shaded(frame, wood, 1.5f);
    p.Outline(inner, wood.dark);
    for (int corner = 0; corner < 4; ++corner) {
        // The low bit of corner picks the column and the high bit the row, giving nails at 3 and
        // 28 on both axes, equally far from opposite edges.
        const int nx = corner % 2 ? kTile - 4 : 3;
        const int ny = corner / 2 ? kTile - 4 : 3;
        c.Set(nx, ny, palette_.stone.light);
    }
    return c;
}

Canvas TilePainter::Sign() const {
    Canvas c(kTile, kTile);
    Painter p(c);
    Shape post(kTile, kTile);
    post.Rect(14, 14, 4, 18);
    p.Part(post, palette_.wood);
    Shape board(kTile, kTile);
    // The board spans y 6 to 18 and is drawn after the post, so it hides the post's top rows. The
    // post itself runs down to the tile's bottom edge to meet the ground below.
    board.Polygon({{4, 6}, {22, 6}, {28, 12}, {22, 18}, {4, 18}});
    p.Part(board, palette_.wood);
    // An arrow burnt into the board.
    Shape arrow(kTile, kTile);
    arrow.Rect(8, 11, 10, 2).Polygon({{17, 8.5f}, {22, 12}, {17, 15.5f}});
    p.Fill(arrow, palette_.wood.dark);
    return c;
}

Canvas TilePainter::Spikes() const {
    Canvas c(kTile, kTile);
    Painter p(c);
    const Ramp metal = Palette::Silver();
    constexpr int kSpikeCount = 4;
    // Four spikes of 8 pixels each. The half-pixel inset on both sides of the polygon separates
    // neighbours, and the foot reaches one pixel below kSpikeBase so that the base strip drawn
    // later covers it.
    const float w = kT / kSpikeCount;
    for (int i = 0; i < kSpikeCount; ++i) {
        const float x0 = static_cast<float>(i) * w;
        Shape spike(kTile, kTile);
        spike.Polygon({{x0 + 0.5f, static_cast<float>(kSpikeBase) + 1},
                       {x0 + w / 2, static_cast<float>(kSpikeTip)},
                       {x0 + w - 0.5f, static_cast<float>(kSpikeBase) + 1}});
        p.Outline(spike, palette_.outline);
        // Two-sided shading gives each spike a crisp lit face and a dark face.
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                if (spike.Has(x, y)) {
                    // Compares the pixel centre with the spike's axis: for the first spike the
                    // axis is at 4, so columns 0 to 3 are lit and the rest are shaded.
                    const bool lit = static_cast<float>(x) + 0.5f < x0 + w / 2;
                    c.Set(x, y, lit ? metal.light : metal.shade);
                }
            }
        }
        c.Set(static_cast<int>(x0 + w / 2) - 1, kSpikeTip + 3, Palette::White());
    }
    Shape base(kTile, kTile);
    base.Rect(0, kSpikeBase, kT, kT - kSpikeBase - 1);
    p.Outline(base, palette_.outline);
    p.Shaded(base, palette_.stone, 1.5f);
    // The base strip ends at row 30, and this closes the last row with an outline from edge to
    // edge.
    for (int x = 0; x < kTile; ++x) {
        c.Set(x, kTile - 1, palette_.outline);
    }
    return c;
}

Canvas TilePainter::Platform(int piece) const {
    Canvas c(kTile, kTile);
    Painter p(c);
    const Ramp& mat = world_ == World::Desert ? palette_.stone : palette_.wood;
    // A joined side runs 4 pixels past the canvas, which puts its end and its rounded corners
    // (radius 3) out of view. Neighbouring pieces then meet flush, and only the free ends look
    // finished.
    const float left = piece < 0 ? 1.0f : -4.0f;
    const float right = piece > 0 ? kT - 1.0f : kT + 4.0f;
    Shape slab(kTile, kTile);
    slab.RoundRect(left, 1, right - left, kPlatformThickness - 2, piece == 0 ? 0.0f : 3.0f);
    p.Outline(slab, palette_.outline);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            if (!slab.Has(x, y)) {
                continue;
            }
            Color tone = mat.base;
            // The slab fills rows 1 to 8, with the light on row 1 and the shade on rows 7 and 8.
            // The later tests overwrite this tone, so seams, nails and desert specks win over the
            // shading.
            if (y == 1 || (piece < 0 && !slab.Has(x - 1, y))) {
                tone = mat.light;
            } else if (y >= kPlatformThickness - 3) {
                tone = mat.shade;
            }
            // Plank seams every half tile, with a nail beside each.
            if (x % 16 == 15 && y > 1) {
                tone = mat.dark;
            }
            if ((x % 16 == 3 || x % 16 == 12) && y == 4) {
                tone = world_ == World::Lava ? palette_.glow : mat.dark;
            }
            if (world_ == World::Desert && Rng::HashUnit(x, y, 11) < 0.06f) {
                tone = mat.shade;
            }
            c.Set(x, y, tone);
        }
    }
    // Brackets under the slab at the ends; the middle piece hangs free.
    if (piece != 0) {
        // 6 and 22 place the 4-pixel-wide bracket 6 pixels in from the outer edge of either end
        // piece.
        const float bx = piece < 0 ? 6.0f : kT - 10.0f;
        Shape bracket(kTile, kTile);
        bracket.Polygon({{bx, kPlatformThickness - 1.0f},
                         {bx + 4, kPlatformThickness - 1.0f},
                         {bx + 2, kPlatformThickness + 4.0f}});
        p.Part(bracket, mat, 1.0f);
    }
    return c;
}

Canvas TilePainter::LiquidSurface(int frame) const {
    Canvas c(kTile, kTile);
    const Ramp& l = palette_.liquid;
    const bool lava = world_ == World::Lava;
    // Each frame moves the wave by 8 pixels, a quarter of its 32-pixel period. A fifth frame would
    // equal the first, so the animation loops without a jump. kLiquidFrames has to divide kTile
    // for this to hold.
    const int shift = frame * (kTile / kLiquidFrames);
    for (int x = 0; x < kTile; ++x) {
        const float phase = static_cast<float>(x + shift) * kPi2 / kT;
        // The crest stays within 2 pixels of row 7, between rows 5 and 9. One full sine period per
        // tile makes the left and right edges join.
        const int top = kLiquidLevel + static_cast<int>(std::lround(std::sin(phase) * 1.5f));
        for (int y = top; y < kTile; ++y) {
            Color tone = l.base;
            if (y == top) {
                tone = palette_.liquidFoam;
            } else if (y <= top + 2) {
                tone = l.light;
            } else if (y >= kTile - 10) {
                tone = l.base.Mix(l.shade, static_cast<float>(y - (kTile - 10)) / 10.0f);
            }
            // Drifting glints below the surface.
            const int gx = ((x - shift * 2) % kTile + kTile) % kTile;
            if (y > top + 4 && (gx + y * 3) % 29 == 0) {
                tone = l.light;
            }
            // The hashed column moves with the wave and wraps at the tile width, so the dark
            // flecks travel along with it and return to their places when the loop restarts.
            if (lava && y > top + 3 && Rng::HashUnit((x + shift) % kTile, y, 12) < 0.05f) {
                tone = l.shade;
            }
            // The foam line is fully opaque and everything under it uses the world's liquid alpha.
            // Pixels above the crest are left untouched.
            c.Set(x, y, tone.WithAlpha(y == top ? 255 : palette_.liquidAlpha));
        }
    }
    if (lava) {
        // A bubble rises and pops across the four frames.
        Painter p(c);
        const float bx = 20.0f;
        const float radius = 1.0f + static_cast<float>(frame);
        // The radius grows 1, 2, 3 while the centre rises half a pixel per frame. The last frame
        // replaces the bubble with three loose drops around its column.
        if (frame < kLiquidFrames - 1) {
            Shape bubble(kTile, kTile);
            bubble.Circle(bx, kLiquidLevel - static_cast<float>(frame) * 0.5f, radius);
            p.Outline(bubble, l.shade);
            p.Fill(bubble, l.light);
        } else {
            c.Set(17, kLiquidLevel - 3, l.light);
            c.Set(23, kLiquidLevel - 4, l.light);
            c.Set(20, kLiquidLevel - 5, palette_.liquidFoam);
        }
    }
    return c;
}

Canvas TilePainter::LiquidFill() const {
    Canvas c(kTile, kTile);
    const Ramp& l = palette_.liquid;
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            Color tone = l.shade;
            if (Painter::Bayer(x, y) < 0.25f) {
                tone = l.base.Mix(l.shade, 0.5f);
            }
            if ((x + y * 3) % 29 == 0) {
                tone = l.base;
            }
            c.Set(x, y, tone.WithAlpha(palette_.liquidAlpha));
        }
    }
    return c;
}

std::string TilePainter::LiquidName() const {
    // The strings matter beyond display: TilesetWriter compares with "lava" to mark a tile as
    // hazardous.
    return world_ == World::Lava ? "lava" : "water";
}

std::vector<Tile> TilePainter::Paint() const {
    const TerrainPainter terrain(palette_, world_);
    auto ground = [&](const std::string& name, Context ctx) {
        return Solid(name, terrain.Paint(ctx));
    };
    auto slope = [&](const std::string& name, Context ctx) {
        // Index 4 is the centre cell, so the polygon that shapes the art also becomes the
        // collision.
        Cell shape = ctx[4];
        return Slope(name, terrain.Paint(ctx), shape);
    };
    const DecorationPainter decorations(world_);

    std::vector<Tile> tiles;
    // Row 0
    tiles.push_back(ground("ground_top_left", {A(), A(), A(), A(), S(), S(), A(), S(), S()}));
    tiles.push_back(ground("ground_top", {A(), A(), A(), S(), S(), S(), S(), S(), S()}));
    tiles.push_back(ground("ground_top_right", {A(), A(), A(), S(), S(), A(), S(), S(), A()}));
    tiles.push_back(ground("ground_inner_top_left", {A(), S(), S(), S(), S(), S(), S(), S(), S()}));
    tiles.push_back(
        ground("ground_inner_top_right", {S(), S(), A(), S(), S(), S(), S(), S(), S()}));
    tiles.push_back(ground("ground_single", {A(), A(), A(), A(), S(), A(), A(), A(), A()}));
    tiles.push_back(Solid("wall_top", Bricks(true, false)));
    tiles.push_back(Solid("crate", Crate()));
    // Row 1
    tiles.push_back(ground("ground_left", {A(), S(), S(), A(), S(), S(), A(), S(), S()}));
    tiles.push_back(ground("ground_fill", {S(), S(), S(), S(), S(), S(), S(), S(), S()}));
    tiles.push_back(ground("ground_right", {S(), S(), A(), S(), S(), A(), S(), S(), A()}));
    tiles.push_back(
        ground("ground_inner_bottom_left", {S(), S(), S(), S(), S(), S(), A(), S(), S()}));
    tiles.push_back(
        ground("ground_inner_bottom_right", {S(), S(), S(), S(), S(), S(), S(), S(), A()}));
    tiles.push_back(Make("back_wall", TileKind::Decoration, Bricks(false, true)));
    tiles.push_back(Solid("wall", Bricks(false, false)));
    tiles.push_back(Make("sign", TileKind::Decoration, Sign()));
    // Row 2
    tiles.push_back(ground("ground_bottom_left", {A(), S(), S(), A(), S(), S(), A(), A(), A()}));
    tiles.push_back(ground("ground_bottom", {S(), S(), S(), S(), S(), S(), A(), A(), A()}));
    tiles.push_back(ground("ground_bottom_right", {S(), S(), A(), S(), S(), A(), A(), A(), A()}));
    tiles.push_back(ground("ledge_left", {A(), A(), A(), A(), S(), S(), A(), A(), A()}));
    tiles.push_back(ground("ledge_middle", {A(), A(), A(), S(), S(), S(), A(), A(), A()}));
    tiles.push_back(ground("ledge_right", {A(), A(), A(), S(), S(), A(), A(), A(), A()}));
    {
        Tile spikes = Make("spikes", TileKind::Hazard, Spikes());
        // The box covers x 2 to 30 and y 16 to 32. It starts 4 pixels below the tips and is inset
        // at the sides, so brushing a point does not count as contact.
        spikes.collision = RectPolygon(2, kSpikeTip + 4, kT - 4, kT - kSpikeTip - 4);
        spikes.collisionIsRect = true;
        tiles.push_back(spikes);
        Tile ceiling = Make("spikes_ceiling", TileKind::Hazard, Spikes().Rotated(2).FlippedX());
        ceiling.collision = RectPolygon(2, 0, kT - 4, kT - kSpikeTip - 4);
        ceiling.collisionIsRect = true;
        tiles.push_back(ceiling);
    }
    // Row 3
    tiles.push_back(slope("slope45_up_right", {A(), A(), A(), A(), Rise45(), S(), S(), S(), S()}));
    tiles.push_back(slope("slope45_up_left", {A(), A(), A(), S(), Fall45(), A(), S(), S(), S()}));
    // Fill tiles are full solid blocks for the place under a slope. The slope goes in the
    // context's top cell, so the surface effects from above carry on into this tile. The 30 degree
    // fills are drawn for the place under the low half.
    tiles.push_back(
        ground("slope45_up_right_fill", {A(), Rise45(), S(), S(), S(), S(), S(), S(), S()}));
    tiles.push_back(
        ground("slope45_up_left_fill", {S(), Fall45(), A(), S(), S(), S(), S(), S(), S()}));
    for (int piece = -1; piece <= 1; ++piece) {
        static const char* kNames[] = {"platform_left", "platform_middle", "platform_right"};
        Tile t = Make(kNames[piece + 1], TileKind::Through, Platform(piece));
        // Only the top 6 pixels collide, although the slab and its brackets hang lower.
        t.collision = RectPolygon(0, 0, kT, kOneWayDepth);
        t.collisionIsRect = true;
        tiles.push_back(t);
    }
    {
        Tile fill = Make("liquid_fill", TileKind::Liquid, LiquidFill());
        fill.collision = RectPolygon(0, 0, kT, kT);
        fill.collisionIsRect = true;
        fill.liquid = LiquidName();
        tiles.push_back(fill);
    }
    // Row 4
    tiles.push_back(slope("slope30_up_right_low",
                          {A(), A(), A(), A(), Rise30Low(), Rise30High(), S(), S(), S()}));
    tiles.push_back(slope("slope30_up_right_high",
                          {A(), A(), A(), Rise30Low(), Rise30High(), S(), S(), S(), S()}));
    tiles.push_back(slope("slope30_up_left_high",
                          {A(), A(), A(), S(), Fall30High(), Fall30Low(), S(), S(), S()}));
    tiles.push_back(slope("slope30_up_left_low",
                          {A(), A(), A(), Fall30High(), Fall30Low(), A(), S(), S(), S()}));
    tiles.push_back(ground("slope30_up_right_fill",
                           {A(), Rise30Low(), Rise30High(), S(), S(), S(), S(), S(), S()}));
    tiles.push_back(ground("slope30_up_left_fill",
                           {Fall30High(), Fall30Low(), A(), S(), S(), S(), S(), S(), S()}));
    std::vector<Tile> decos = decorations.Paint();
    // Two decorations complete row 4, so DecorationPainter must supply at least two.
    tiles.push_back(decos[0]);
    tiles.push_back(decos[1]);
    // Row 5
    for (size_t i = 2; i < decos.size(); ++i) {
        tiles.push_back(decos[i]);
    }
    // Taken after the decorations because their number decides the id. With six of them, four fill
    // ids 40 to 43 and the surface frames take 44 to 47, which completes the row of eight that
    // TilesetWriter::Check demands.
    const int firstSurface = static_cast<int>(tiles.size());
    for (int f = 0; f < kLiquidFrames; ++f) {
        Tile t = Make("liquid_surface_" + std::to_string(f), TileKind::Liquid, LiquidSurface(f));
        t.collision = RectPolygon(0, kLiquidLevel + 2, kT, kT - kLiquidLevel - 2);
        t.collisionIsRect = true;
        t.liquid = LiquidName();
        tiles.push_back(t);
    }
    for (int f = 0; f < kLiquidFrames; ++f) {
        // Only the first surface tile carries the animation, and it lists itself as the first
        // frame. At 180 ms a frame, the cycle lasts 720 ms.
        tiles[static_cast<size_t>(firstSurface)].animation.push_back(firstSurface + f);
    }
    tiles[static_cast<size_t>(firstSurface)].animationFrameMs = kLiquidFrameMs;
    return tiles;
}

}  // namespace df::artgen

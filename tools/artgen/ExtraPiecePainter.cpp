/*
 * Draws four pieces of scenery in code: a wooden crate, two rune stones from one routine, and a
 * wide cloud. Paint is the entry point; it runs the drawing routines in turn and hands the
 * finished canvases to the sheet, each under a name and with a pivot. A routine builds Shapes,
 * colours them through a Painter bound to its own canvas and returns that canvas, so later strokes
 * land on earlier ones and nothing is kept between calls.
 */
#include "ExtraPiecePainter.h"

#include "Painter.h"
#include "Palette.h"

namespace df::artgen {
namespace {

constexpr int kT = ExtraPiecePainter::kTile;

const Pivot kCentre{0.5f, 0.5f};
const Pivot kStanding{0.5f, 0.0f};

Ramp Stone() {
    return Ramp::From(Color::Rgb(0x7E8A96), Palette::Ink());
}

}  // namespace

Canvas ExtraPiecePainter::Crate() const {
    Canvas c(kT, kT);
    Painter p(c);
    Shape box(kT, kT);
    box.RoundRect(1, 1, kT - 2, kT - 2, 1);
    p.Part(box, Palette::Wood(), 1.5f);
    const Ramp wood = Palette::Wood();
    // Planks across, a frame round the edge and a brace corner to corner, as crates are nailed.
    for (float y : {11.0f, 21.0f}) {
        p.Line({3, y}, {kT - 4.0f, y}, wood.dark);
    }
    // A border 4 pixels wide: a 30-pixel square less an inner one of 22. Painted after the plank
    // lines, it covers their ends.
    Shape frame(kT, kT);
    frame.Rect(1, 1, kT - 2, kT - 2).Subtract(Shape(kT, kT).Rect(5, 5, kT - 10, kT - 10));
    p.Shaded(frame, wood.Dimmed(), 1.0f);
    Shape brace(kT, kT);
    brace.Capsule({6, 6}, {kT - 7.0f, kT - 7.0f}, 3);
    p.Part(brace, wood.Dimmed(), 1.0f);
    for (const auto& [x, y] :
         {std::pair{3, 3}, std::pair{28, 3}, std::pair{3, 28}, std::pair{28, 28}}) {
        c.Set(x, y, Palette::Silver().light);
    }
    return c;
}

Canvas ExtraPiecePainter::RuneStone(bool twister) const {
    Canvas c(kT, kT);
    Painter p(c);
    Shape stone(kT, kT);
    stone.RoundRect(6, 8, kT - 12, kT - 9, 4);
    p.Part(stone, Stone(), 2.0f);
    const Ramp glow = twister ? Palette::Purple() : Palette::Red();
    // The rune tells which way the darts fly: a ring for all round, two arrows for both ways.
    Shape rune(kT, kT);
    // The arrows mirror about x = 16, with tips at 9 and 23 and bases at 14 and 18. The bar from
    // 13 to 19 overlaps both bases and joins them.
    if (twister) {
        rune.Polygon({{9, 19}, {14, 15}, {14, 23}});
        rune.Polygon({{kT - 9.0f, 19}, {kT - 14.0f, 15}, {kT - 14.0f, 23}});
        rune.Rect(13, 18, 6, 2);
    } else {
        rune.Circle(15.5f, 19, 5).Subtract(Shape(kT, kT).Circle(15.5f, 19, 3));
    }
    p.Fill(rune, glow.light);
    Shape gem(kT, kT);
    gem.Circle(15.5f, 4.5f, 3.5f);
    p.Outline(gem, glow.outline);
    p.Sphere(gem, {15.5f, 4.5f}, 3.5f, glow);
    return c;
}

Canvas ExtraPiecePainter::Cloud() const {
    Canvas c(3 * kT, kT + kT / 2);
    Painter p(c);
    Shape puff(c.Width(), c.Height());
    // The outer ellipses reach down to 30 + 12 = 42, as does the rectangle, which fills the gaps
    // between the lobes and flattens the base.
    puff.Ellipse(24, 30, 20, 12).Ellipse(50, 22, 26, 18).Ellipse(74, 30, 18, 12);
    puff.Rect(8, 30, 80, 12);
    const Ramp white = Ramp::From(Palette::White(), Color::Rgb(0xB8C8DC));
    p.Outline(puff, white.outline);
    p.Shaded(puff, white, 3.0f);
    return c;
}

void ExtraPiecePainter::Paint(SheetBuilder& sheet) const {
    sheet.Add("crate", Crate(), kStanding);
    sheet.Add("rune_ring", RuneStone(false), kStanding);
    sheet.Add("rune_twister", RuneStone(true), kStanding);
    sheet.Add("cloud", Cloud(), kCentre);
}

}  // namespace df::artgen

/*
 * Draws the pickups and level objects as pixel art and hands the finished canvases to a
 * SheetBuilder under the names the sprites go by. Paint is the way in: it calls one drawing method
 * per object, or once per frame or state, and passes the result straight to the sheet. A drawing
 * method starts from a fresh canvas, lays shapes on it from back to front and returns it, so later
 * parts cover earlier ones and the order inside a method matters. The methods keep no state
 * between calls; they share only the constants, ramps and helpers at the top.
 */
#include "ItemPainter.h"

#include <cmath>
#include <iterator>

#include "Painter.h"
#include "Palette.h"
#include "PixelFont.h"

namespace df::artgen {
namespace {

constexpr int kP = ItemPainter::kPickup;
constexpr int kB = ItemPainter::kBlock;
// Canvas height for the two flags and the gate, twice the block size, with the width still kB.
constexpr int kFlagH = 64;
constexpr float kPi = 3.14159265f;
// Coin divides half a turn by this count, so changing it respaces the spin by itself.
constexpr int kCoinFrames = 6;
// Also the row count of the glint table in Star. A larger value without new rows would leave
// zeroed entries and put the glint at (0, 0).
constexpr int kStarFrames = 4;
constexpr int kTeleportFrames = 4;

// Pivots are fractions of the canvas, so the same pair serves sizes from 16x8 up to 32x64.
const Pivot kCentre{0.5f, 0.5f};
const Pivot kStanding{0.5f, 0.0f};

Ramp Iron() {
    return Ramp::From(Color::Rgb(0x6A7088), Palette::Ink());
}
Ramp Paper() {
    return Ramp::From(Color::Rgb(0xF0DCA8), Palette::Ink());
}
Ramp Brick() {
    return Ramp::From(Color::Rgb(0xC8643C), Palette::Ink());
}
Ramp Cyan() {
    return Ramp::From(Color::Rgb(0x40D0E8), Palette::Ink());
}

// Outline of a five-pointed star as ten corners, 36 degrees apart, with even corners on the outer
// radius and odd ones on the inner. The turn is in radians.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Rows grow downward, so starting at minus a quarter turn puts corner 0 straight above the
        // centre, at (c.x, c.y - outer).
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5 + turn;
        const float r = i % 2 ? inner : outer;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

// Plus-shaped sparkle reaching arm pixels each way: arm 1 colours five pixels, the centre being
// set twice. Callers choose centres that keep the arms on the canvas.
void Twinkle(Canvas& c, int x, int y, int arm, Color colour) {
    for (int i = -arm; i <= arm; ++i) {
        c.Set(x + i, y, colour);
        c.Set(x, y + i, colour);
    }
}

// A bevelled block face: outline, a light top-left rim, a shaded bottom-right rim.
void Block(Canvas& c, const Ramp& ramp) {
    Painter p(c);
    Shape face(kB, kB);
    // The face is inset by one pixel, covering 1 to 30, which leaves the canvas edge free for the
    // outline.
    face.RoundRect(1, 1, kB - 2, kB - 2, 2);
    p.Outline(face, ramp.outline);
    p.Fill(face, ramp.base);
    // Light runs along row and column 2, shade along 29 and dark along 30, so the bottom-right
    // bevel is two pixels deep and the top-left one is a single line.
    for (int i = 1; i < kB - 1; ++i) {
        c.Set(i, 2, ramp.light);
        c.Set(2, i, ramp.light);
        c.Set(i, kB - 3, ramp.shade);
        c.Set(kB - 3, i, ramp.shade);
        c.Set(i, kB - 2, ramp.dark);
        c.Set(kB - 2, i, ramp.dark);
    }
    // The bevel lines run into the square corners, such as (30, 30), that the rounded face leaves
    // out. Drawing the outline again covers those pixels and restores the rounding.
    p.Outline(face, ramp.outline);
}

}  // namespace

// Points right, with its parts balanced about y = 4, the middle of the 8-pixel canvas. The
// feathers and tip go on after the shaft and cover its ends.
Canvas ItemPainter::Dart() const {
    Canvas c(kP, 8);
    Painter p(c);
    Shape shaft(kP, 8);
    shaft.Rect(3, 3, 8, 2);
    p.Part(shaft, Palette::Wood(), 1.0f);
    Shape fletch(kP, 8);
    fletch.Polygon({{1, 1}, {5, 3}, {5, 5}, {1, 7}, {2.5f, 4}});
    p.Part(fletch, Palette::Red(), 1.0f);
    Shape tip(kP, 8);
    tip.Polygon({{10, 1.5f}, {15.5f, 4}, {10, 6.5f}});
    p.Part(tip, Palette::Silver(), 1.0f);
    return c;
}

Canvas ItemPainter::Coin(int frame) const {
    Canvas c(kP, kP);
    Painter p(c);
    const Ramp gold = Palette::Gold();
    // Six frames cover half a turn, not a full one. The width depends on the absolute cosine,
    // which repeats every half turn, so the frame after the last would match frame 0 and the loop
    // has no jump.
    const float angle = static_cast<float>(frame) * kPi / kCoinFrames;
    // Half-widths for frames 0 to 5 are about 6.5, 5.6, 3.25, 1, 3.25 and 5.6. The floor of 1
    // keeps the coin visible in frame 3, where the cosine is practically zero.
    const float rx = std::max(1.0f, 6.5f * std::fabs(std::cos(angle)));
    Shape coin(kP, kP);
    coin.Ellipse(8, 8, rx, 6.5f);
    p.Outline(coin, gold.outline);
    // Taken by frame 3 alone with six frames; it returns early because there is no room for a ring
    // or mark.
    if (rx <= 1.5f) {
        // Edge-on: a bright rim.
        p.Fill(coin, gold.shade);
        c.Set(8, 4, gold.light);
        c.Set(8, 5, gold.light);
        return c;
    }
    p.Sphere(coin, {8, 8}, 7, gold);
    Shape inner(kP, kP);
    // The inner face is 2.5 narrower on each side. Frames 2 and 4 leave 3.25 - 2.5 = 0.75, and the
    // 0.5 floor guards against a zero or negative radius.
    inner.Ellipse(8, 8, std::max(0.5f, rx - 2.5f), 4.0f);
    // Growing the inner face and taking the original away leaves just a thin rim, which becomes
    // the engraved ring.
    Shape ring = inner.Dilated();
    ring.Subtract(inner);
    p.Fill(ring, gold.shade);
    // Frames 0, 1 and 5 are wide enough for the mark; at 3.25 it would crowd the ring.
    if (rx > 4.0f) {
        Shape mark(kP, kP);
        mark.Rect(7.5f, 5, 1.5f, 6);
        p.Fill(mark, gold.light);
    }
    return c;
}

Canvas ItemPainter::Heart() const {
    Canvas c(kP, kP);
    Painter p(c);
    Shape heart(kP, kP);
    // Both lobes and the point are joined in one shape before outlining, so no ink line shows
    // where they meet.
    heart.Circle(5, 6, 3.6f).Circle(11, 6, 3.6f).Polygon({{1.6f, 7}, {14.4f, 7}, {8, 14}});
    p.Outline(heart, Palette::Ink());
    p.Sphere(heart, {7, 7}, 7, Palette::Red());
    c.Set(4, 4, Palette::White());
    c.Set(5, 4, Palette::White());
    c.Set(4, 5, Palette::White());
    return c;
}

Canvas ItemPainter::DartPack() const {
    Canvas c(kP, kP);
    Painter p(c);
    // Tips stand at x = 4.5, 7.5 and 10.5. They are drawn before the pouch, whose top edge at y =
    // 6 hides their bases, so they seem to stick out of it.
    for (int i = 0; i < 3; ++i) {
        const float x = 4.5f + static_cast<float>(i) * 3.0f;
        Shape tip(kP, kP);
        tip.Polygon({{x - 1.5f, 6}, {x, 1}, {x + 1.5f, 6}});
        p.Part(tip, Palette::Silver(), 1.0f);
    }
    Shape pouch(kP, kP);
    pouch.RoundRect(3, 6, 10, 9, 2);
    p.Part(pouch, Palette::Wood(), 1.5f);
    Shape strap(kP, kP);
    strap.Rect(3, 9, 10, 2);
    strap.Intersect(pouch);
    p.Fill(strap, Palette::Red().base);
    return c;
}

Canvas ItemPainter::Key() const {
    Canvas c(kP, kP);
    Painter p(c);
    Shape key(kP, kP);
    // The false argument cuts a circle out instead of adding one. The hole ends at x = 4.5 + 1.4 =
    // 5.9, so the shank added from x = 7 does not fill it again.
    key.Circle(4.5f, 8, 3.5f).Circle(4.5f, 8, 1.4f, false);
    key.Rect(7, 7, 8, 2.5f).Rect(11, 9, 1.5f, 3).Rect(13.5f, 9, 1.5f, 2);
    p.Outline(key, Palette::Ink());
    p.Shaded(key, Palette::Gold(), 1.5f);
    return c;
}

// The frame must lie in 0 to kStarFrames - 1, since it indexes the glint table directly with no
// wrapping.
Canvas ItemPainter::Star(int frame) const {
    Canvas c(kP, kP);
    Painter p(c);
    // Odd frames are slightly larger, giving a two-step pulse; the inner radius follows at 45
    // percent, so the star keeps its proportions.
    const float pulse = frame % 2 ? 7.2f : 6.6f;
    Shape star(kP, kP);
    star.Polygon(StarPoints({8, 8.5f}, pulse, pulse * 0.45f, 0));
    p.Outline(star, Palette::Ink());
    p.Sphere(star, {8, 8}, 7, Palette::Gold());
    c.Set(7, 7, Palette::Ink());
    c.Set(9, 7, Palette::Ink());
    // The glint hops round the points.
    static constexpr int kGlints[kStarFrames][2] = {{2, 2}, {13, 3}, {13, 13}, {2, 13}};
    Twinkle(c, kGlints[frame][0], kGlints[frame][1], 1, Palette::White());
    return c;
}

Canvas ItemPainter::Scroll() const {
    Canvas c(kP, kP);
    Painter p(c);
    Shape sheet(kP, kP);
    sheet.Rect(3, 3, 10, 10);
    p.Part(sheet, Paper(), 1.5f);
    // Writing lines fall on rows 5, 7 and 9 and stop at x = 10, just short of the ribbon that
    // starts at 11.
    for (int y = 5; y <= 10; y += 2) {
        p.Line({5, static_cast<float>(y)}, {10, static_cast<float>(y)}, Paper().shade);
    }
    // The rolls span y 1 to 4 and 12 to 15. Coming after the sheet, they cover its top and bottom
    // edges, which sit at 3 and 13.
    for (float y : {2.5f, 13.5f}) {
        Shape roll(kP, kP);
        roll.RoundRect(1.5f, y - 1.5f, 13, 3, 1.5f);
        p.Part(roll, Paper(), 1.0f);
    }
    Shape ribbon(kP, kP);
    ribbon.Rect(11, 3, 2, 10);
    p.Fill(ribbon, Palette::Red().base);
    return c;
}

Canvas ItemPainter::Magnet() const {
    Canvas c(kP, kP);
    Painter p(c);
    Shape u(kP, kP);
    // A disc with a hole loses its upper half, leaving a half ring below y = 8. The legs must be
    // added after that cut or it would erase them.
    u.Circle(8, 8, 6.5f).Circle(8, 8, 2.5f, false).Rect(0, 0, kP, 8, false);
    // Each leg is 4 wide, the same as the ring's 6.5 - 2.5, so the sides run on without a step.
    u.Rect(1.5f, 3, 4, 5).Rect(10.5f, 3, 4, 5);
    p.Part(u, Palette::Red(), 1.5f);
    Shape tips(kP, kP);
    tips.Rect(1.5f, 1, 4, 3).Rect(10.5f, 1, 4, 3);
    p.Part(tips, Palette::Silver(), 1.0f);
    return c;
}

Canvas ItemPainter::SpeedBoot() const {
    Canvas c(kP, kP);
    Painter p(c);
    Shape wing(kP, kP);
    // The wing's root reaches x = 6 and the boot starts at x = 5, so painting the boot second
    // hides the join.
    wing.Polygon({{5, 5}, {0.5f, 2}, {1.5f, 5}, {0.5f, 6.5f}, {2, 8}, {1, 9.5f}, {6, 9}});
    p.Part(wing, Ramp::From(Color::Rgb(0xE8F4FF), Palette::Ink()), 1.0f);
    Shape boot(kP, kP);
    boot.Rect(5, 2, 5, 9).RoundRect(5, 8, 10, 5, 2);
    p.Part(boot, Palette::Blue(), 1.5f);
    Shape sole(kP, kP);
    sole.Rect(5, 12, 10, 1.5f);
    p.Fill(sole, Palette::Gold().base);
    return c;
}

Canvas ItemPainter::Life() const {
    // The red hero's masked head: one more try.
    Canvas c(kP, kP);
    Painter p(c);
    Shape head(kP, kP);
    head.Circle(8, 8.5f, 6.5f);
    p.Outline(head, Palette::Ink());
    p.Sphere(head, {8, 8.5f}, 6.5f, Palette::Red());
    Shape face(kP, kP);
    face.RoundRect(7, 7, 7, 4, 1);
    // Clipping to the shrunken head keeps a red edge around the face opening, even where the
    // rectangle comes near the side of the head.
    face.Intersect(head.Eroded());
    p.Fill(face, Palette::Skin().base);
    c.Set(9, 8, Palette::Ink());
    c.Set(9, 9, Palette::Ink());
    c.Set(12, 8, Palette::Ink());
    c.Set(12, 9, Palette::Ink());
    Shape band(kP, kP);
    // Spans the whole canvas and relies on the clip below to give it the curve of the head.
    band.Rect(0, 4, kP, 2);
    band.Intersect(head);
    p.Fill(band, Palette::Gold().base);
    // A green "+" badge at the chin.
    Shape badge(kP, kP);
    badge.Circle(12.5f, 12.5f, 3.5f);
    p.Part(badge, Palette::Green(), 1.0f);
    Shape plus(kP, kP);
    // A 3x3 plus whose middle pixel, (12, 12), is centred on the badge at 12.5.
    plus.Rect(11, 12, 3, 1).Rect(12, 11, 1, 3);
    p.Fill(plus, Palette::White());
    return c;
}

Canvas ItemPainter::Checkpoint(bool raised) const {
    Canvas c(kB, kFlagH);
    Painter p(c);
    Shape base(kB, kFlagH);
    base.RoundRect(8, kFlagH - 6, 16, 6, 2);
    p.Part(base, Iron(), 1.5f);
    Shape pole(kB, kFlagH);
    // Starts at y = 6 and is 52 high, so it ends at 58, exactly where the base begins.
    pole.Rect(13, 6, 3, kFlagH - 12);
    p.Part(pole, Palette::Silver(), 1.0f);
    Shape knob(kB, kFlagH);
    knob.Circle(14.5f, 5, 2.5f);
    p.Part(knob, Palette::Gold(), 1.0f);
    // The cloth's corners and the tick are measured from this value: 8 puts them at the top of the
    // pole, 38 lets them hang low.
    const float top = raised ? 8.0f : kFlagH - 26.0f;
    Shape flag(kB, kFlagH);
    if (raised) {
        flag.Polygon({{16, top}, {29, top + 2}, {27, top + 7}, {30, top + 12}, {16, top + 13}});
    } else {
        // Lowered cloth is 5 pixels wide at most, against 14 when raised, so it reads as limp even
        // without the colour change.
        flag.Polygon({{16, top}, {21, top + 1}, {20, top + 14}, {16, top + 13}});
    }
    p.Part(flag, raised ? Palette::Green() : Ramp::From(Color::Rgb(0x9A98A8), Palette::Ink()),
           1.5f);
    if (raised) {
        Shape mark(kB, kFlagH);
        // The two strokes share the point (21, top + 8.5), which forms the corner of the tick.
        mark.Capsule({19.5f, top + 6.5f}, {21, top + 8.5f}, 1.5f)
            .Capsule({21, top + 8.5f}, {24.5f, top + 3.5f}, 1.5f);
        p.Fill(mark, Palette::White());
    }
    return c;
}

Canvas ItemPainter::FinishFlag() const {
    Canvas c(kB, kFlagH);
    Painter p(c);
    Shape base(kB, kFlagH);
    base.RoundRect(7, kFlagH - 7, 18, 7, 2);
    p.Part(base, Palette::Gold(), 1.5f);
    Shape pole(kB, kFlagH);
    pole.Rect(8, 8, 3, kFlagH - 14);
    p.Part(pole, Palette::Silver(), 1.0f);
    Shape star(kB, kFlagH);
    star.Polygon(StarPoints({9.5f, 5}, 4.5f, 2.0f, 0));
    p.Part(star, Palette::Gold(), 1.0f);
    Shape flag(kB, kFlagH);
    flag.Polygon({{11, 9}, {30, 11}, {30, 25}, {11, 23}});
    p.Outline(flag, Palette::Ink());
    // Chequered cloth, gently sagging with the polygon.
    for (int y = 0; y < kFlagH; ++y) {
        for (int x = 0; x < kB; ++x) {
            if (flag.Has(x, y)) {
                // Zero for x 11 to 20 and one for 21 to 30, so the right half of the pattern drops
                // a pixel to follow the slanted cloth.
                const int sag = (x - 11) / 10;
                // Squares are 4 pixels wide and high, and the sum of column and row decides the
                // colour. At (21, 13) the sag is 1, so the sum is 10 / 4 + 3 / 4 = 2 and the pixel
                // is white; without the sag it would be 3 and dark.
                const bool dark = (((x - 11) / 4) + ((y - 9 - sag) / 4)) % 2 != 0;
                c.Set(x, y, dark ? Palette::Ink().Mix(Palette::White(), 0.15f) : Palette::White());
            }
        }
    }
    return c;
}

Canvas ItemPainter::Chest(bool open) const {
    Canvas c(kB, kB);
    Painter p(c);
    const Ramp wood = Palette::Wood();
    const Ramp gold = Palette::Gold();
    // The glow and the raised lid are painted before the box so that they sit behind it, while the
    // coins further down come after it and lie across its rim.
    if (open) {
        Shape glow(kB, kB);
        glow.Ellipse(16, 13, 11, 8);
        p.Dither(glow, gold.light, 0.5f);
        Shape lid(kB, kB);
        lid.RoundRect(4, 2, 24, 8, 2);
        p.Part(lid, wood.Dimmed(), 1.5f);
    }
    Shape box(kB, kB);
    box.RoundRect(3, 14, 26, 17, 2);
    p.Part(box, wood, 2.0f);
    if (open) {
        Shape coins(kB, kB);
        coins.Ellipse(16, 14, 11, 3);
        p.Part(coins, gold, 1.0f);
        c.Set(11, 13, Palette::White());
        c.Set(20, 14, Palette::White());
    } else {
        Shape lid(kB, kB);
        // The closed lid covers y 7 to 17 and overlaps the box top at 14, so no gap shows between
        // them.
        lid.RoundRect(3, 7, 26, 10, 4);
        lid.Rect(0, 17, kB, 4, false);
        p.Part(lid, wood, 2.0f);
    }
    Shape bands(kB, kB);
    // Both states end at y = 31, the bottom of the box: 14 + 17 when open, 7 + 24 when closed.
    bands.Rect(7, open ? 14 : 7, 3, open ? 17 : 24).Rect(22, open ? 14 : 7, 3, open ? 17 : 24);
    // The bands are clipped to the box grown to take in its outline. When closed, the lid's
    // rectangle is added, or the bands would stop near the top of the box; when open an empty
    // shape is added, which changes nothing.
    bands.Intersect(box.Dilated().Add(open ? Shape(kB, kB) : Shape(kB, kB).Rect(3, 7, 26, 10)));
    p.Fill(bands, gold.shade);
    Shape lock(kB, kB);
    lock.RoundRect(13.5f, open ? 16 : 13, 5, 6, 1);
    p.Part(lock, gold, 1.0f);
    // The keyhole stays two pixels below the top of the lock in either state.
    c.Set(16, open ? 18 : 15, Palette::Ink());
    return c;
}

Canvas ItemPainter::BrickBlock() const {
    Canvas c(kB, kB);
    Block(c, Brick());
    const Color mortar = Brick().dark;
    for (int row = 0; row < 4; ++row) {
        // Courses start at y = 3, 10, 17 and 24. The first gets no mortar line because the bevel
        // already closes it off.
        const int y = 3 + row * 7;
        if (row > 0) {
            for (int x = 3; x < kB - 3; ++x) {
                c.Set(x, y, mortar);
            }
        }
        const int offset = row % 2 ? 8 : 0;
        // Even courses have upright joints at x = 9 and 23, odd ones at x = 17 alone, since 31 is
        // past the limit. That offset gives the brick bond.
        for (int x = 3 + offset + 6; x < kB - 3; x += 14) {
            // The cap at kB - 3 matters in the last course, where y + 7 is 31: joints stop at row
            // 28 and leave the bevel intact.
            for (int yy = y + 1; yy < std::min(y + 7, kB - 3); ++yy) {
                c.Set(x, yy, mortar);
            }
        }
    }
    return c;
}

Canvas ItemPainter::BonusBlock(bool used) const {
    Canvas c(kB, kB);
    Block(c, used ? Ramp::From(Color::Rgb(0x9A6A4A), Palette::Ink()) : Palette::Gold());
    const Ramp& r = used ? Palette::Wood() : Palette::Gold();
    // The rivets at 5 and 26 are equally far from opposite edges of the 32-pixel block.
    for (const auto& rivet :
         {std::pair{5, 5}, std::pair{26, 5}, std::pair{5, 26}, std::pair{26, 26}}) {
        c.Set(rivet.first, rivet.second, r.dark);
    }
    if (!used) {
        // The dark copy goes down first, one pixel right and down, so the white one on top leaves
        // it showing as a drop shadow.
        PixelFont::Draw(c, "?", 12, 9, 2, Palette::Gold().dark);
        PixelFont::Draw(c, "?", 11, 8, 2, Palette::White());
    }
    return c;
}

Canvas ItemPainter::HiddenBlock() const {
    // Only a dashed outline shows where an unseen block waits.
    Canvas c(kB, kB);
    const Color dash = Palette::White().WithAlpha(170);
    for (int i = 1; i < kB - 1; ++i) {
        // Dashes and gaps are three pixels long. The run starts at 1, so the first dash has just
        // pixels 1 and 2; pixel 30 falls in a dash again, which marks all four corners.
        if ((i / 3) % 2 == 0) {
            c.Set(i, 1, dash);
            c.Set(i, kB - 2, dash);
            c.Set(1, i, dash);
            c.Set(kB - 2, i, dash);
        }
    }
    PixelFont::Draw(c, "?", 11, 9, 2, Palette::White().WithAlpha(90));
    return c;
}

Canvas ItemPainter::BreakableBlock() const {
    Canvas c(kB, kB);
    const Ramp stone = Ramp::From(Color::Rgb(0xA09488), Palette::Ink());
    Block(c, stone);
    Painter p(c);
    const Color crack = stone.dark;
    // Cracks branch from two shared points, (12, 14) and (19, 15); moving one means changing each
    // line that ends there.
    p.Line({6, 8}, {12, 14}, crack);
    p.Line({12, 14}, {11, 20}, crack);
    p.Line({12, 14}, {19, 15}, crack);
    p.Line({19, 15}, {25, 9}, crack);
    p.Line({19, 15}, {22, 24}, crack);
    p.Line({7, 13}, {12, 14}, stone.light);
    return c;
}

// A round practice target on a wooden easel: red and white rings, nothing like a block.
Canvas ItemPainter::DartTarget() const {
    Canvas c(kB, kB);
    Painter p(c);
    const Ramp wood = Palette::Wood();
    Shape legs(kB, kB);
    // The legs go on before the face, which reaches down to y = 27 and hides their upper ends at
    // 18.
    legs.Capsule({10, 31}, {14, 18}, 2.5f).Capsule({22, 31}, {18, 18}, 2.5f);
    p.Outline(legs, wood.outline);
    p.Shaded(legs, wood, 1.0f);
    constexpr float kCx = 16.0f;
    constexpr float kCy = 14.0f;
    // Must stay in falling order, because each disc is painted over the one before and only its
    // outer band remains visible. Even entries are red, so an odd count keeps the centre red.
    constexpr float kRingRadii[] = {13.0f, 10.0f, 7.0f, 4.0f, 1.5f};
    const Ramp red = Palette::Red();
    Shape face(kB, kB);
    face.Circle(kCx, kCy, kRingRadii[0]);
    p.Outline(face, red.outline);
    for (size_t i = 0; i < std::size(kRingRadii); ++i) {
        Shape ring(kB, kB);
        ring.Circle(kCx, kCy, kRingRadii[i]);
        p.Fill(ring, i % 2 == 0 ? red.base : Palette::White());
    }
    // A light rim on the upper left gives the face some roundness.
    Shape rim(kB, kB);
    // Taking away a disc of radius 12.5 shifted one pixel right and down leaves a crescent, nearly
    // 2 pixels thick at the upper left and vanishing at the lower right.
    rim.Circle(kCx, kCy, kRingRadii[0]).Subtract(Shape(kB, kB).Circle(kCx + 1, kCy + 1, 12.5f));
    p.Fill(rim, red.light);
    return c;
}

Canvas ItemPainter::Gate(bool open) const {
    Canvas c(kB, kFlagH);
    Painter p(c);
    const Ramp iron = Iron();
    Shape frame(kB, kFlagH);
    frame.Rect(0, 0, 5, kFlagH).Rect(kB - 5, 0, 5, kFlagH).Rect(0, 0, kB, 6);
    p.Part(frame, Palette::Silver(), 2.0f);
    // Bars hang from the lintel at y = 6: 8 pixels of stub when open, 57 when closed, which nearly
    // reaches the bottom.
    const float barsBottom = open ? 14.0f : kFlagH - 1.0f;
    Shape bars(kB, kFlagH);
    for (int i = 0; i < 4; ++i) {
        bars.Rect(7.0f + static_cast<float>(i) * 5.0f, 6, 2.5f, barsBottom - 6);
    }
    // The crossbar spans 5 to 27, from post to post. At y = 10 it still fits within the open
    // stubs, which end at 14.
    bars.Rect(5, open ? 10 : 28, 22, 3);
    p.Part(bars, iron, 1.0f);
    if (!open) {
        Shape spikes(kB, kFlagH);
        for (int i = 0; i < 4; ++i) {
            const float x = 8.25f + static_cast<float>(i) * 5.0f;
            spikes.Polygon({{x - 2, kFlagH - 3.0f}, {x, kFlagH - 0.5f}, {x + 2, kFlagH - 3.0f}});
        }
        Shape lock(kB, kFlagH);
        lock.RoundRect(12, 33, 8, 9, 2);
        p.Part(lock, Palette::Gold(), 1.0f);
        c.Set(16, 36, Palette::Ink());
        c.Set(16, 37, Palette::Ink());
    }
    return c;
}

Canvas ItemPainter::Switch(bool down) const {
    Canvas c(kB, kB);
    Painter p(c);
    // The lever turns about this point, inside the base. The base is painted later and covers that
    // end, so the lever seems to come out of it.
    const Vec2 pivot{16, 24};
    const Vec2 knob = down ? Vec2{25, 18} : Vec2{8, 12};
    Shape lever(kB, kB);
    lever.Capsule(pivot, knob, 2.5f);
    p.Part(lever, Palette::Silver(), 1.0f);
    Shape ball(kB, kB);
    ball.Circle(knob.x, knob.y, 3.2f);
    p.Outline(ball, Palette::Ink());
    p.Sphere(ball, knob, 3.2f, down ? Palette::Green() : Palette::Red());
    Shape base(kB, kB);
    base.RoundRect(6, 23, 20, 9, 3).Rect(0, kB, kB, 4, false);
    p.Part(base, Iron(), 1.5f);
    Shape light(kB, kB);
    light.Circle(16, 28, 1.6f);
    p.Fill(light, down ? Palette::Green().light : Palette::Red().shade);
    return c;
}

Canvas ItemPainter::Spring(bool extended) const {
    Canvas c(kB, kB);
    Painter p(c);
    const float top = extended ? 4.0f : 19.0f;
    const float bottom = 27.0f;
    Shape coil(kB, kB);
    constexpr int kTurns = 4;
    for (int i = 0; i < kTurns; ++i) {
        // Each turn is a stroke right and a stroke back left. One turn's y2 equals the next one's
        // y0, so the coil is unbroken. A turn is 5 pixels high when extended, (27 - 4 - 3) / 4,
        // and 1.25 when compressed.
        const float y0 = top + 3 + (bottom - top - 3) * static_cast<float>(i) / kTurns;
        const float y1 = top + 3 + (bottom - top - 3) * (static_cast<float>(i) + 0.5f) / kTurns;
        const float y2 = top + 3 + (bottom - top - 3) * (static_cast<float>(i) + 1.0f) / kTurns;
        coil.Capsule({9, y0}, {23, y1}, 2.2f).Capsule({23, y1}, {9, y2}, 2.2f);
    }
    p.Part(coil, Palette::Silver(), 1.0f);
    Shape plate(kB, kB);
    // Plate and base follow the coil and hide its ends, which lie at top + 3 and at bottom.
    plate.RoundRect(4, top, 24, 4, 1.5f);
    p.Part(plate, Palette::Red(), 1.5f);
    Shape base(kB, kB);
    base.RoundRect(5, bottom, 22, 5, 1.5f);
    p.Part(base, Iron(), 1.5f);
    return c;
}

Canvas ItemPainter::TeleportPad(int frame) const {
    Canvas c(kB, kB);
    Painter p(c);
    const Ramp cyan = Cyan();
    // Light rising off the pad, sparks climbing a little each frame.
    Shape beam(kB, kB);
    beam.Polygon({{6, 26}, {9, 4}, {23, 4}, {26, 26}});
    // Dither density switches between 0.2 and 0.28, so the beam flickers from frame to frame.
    p.Dither(beam, cyan.light.WithAlpha(150), 0.2f + 0.08f * static_cast<float>(frame % 2));
    for (int i = 0; i < 4; ++i) {
        const int x = 9 + i * 5;
        // Sparks climb 5 pixels a frame and wrap after 18, staying on rows 5 to 22. The first goes
        // 22, 17, 12, 7; i * 7 staggers the others so they do not rise in a line.
        const int y = 22 - ((frame * 5 + i * 7) % 18);
        c.Set(x, y, Palette::White());
        c.Set(x, y + 1, cyan.light);
    }
    Shape pad(kB, kB);
    // Painted over the beam's lower end, so the light appears to come out of the pad.
    pad.Ellipse(16, 27, 13, 4).Rect(3, 27, 26, 4);
    p.Part(pad, Iron(), 1.5f);
    Shape ring(kB, kB);
    ring.Ellipse(16, 26.5f, 10, 2.5f);
    p.Fill(ring, frame % 2 ? cyan.light : cyan.base);
    return c;
}

// Pickups get the centre pivot and level objects the standing one. The bool passed and the name
// given must agree: false is the closed, up, compressed or lowered state, and true its
// counterpart.
void ItemPainter::Paint(SheetBuilder& sheet) const {
    sheet.Add("dart", Dart(), kCentre);
    std::vector<Canvas> coin;
    for (int i = 0; i < kCoinFrames; ++i) {
        coin.push_back(Coin(i));
    }
    sheet.AddAnimation("coin", coin, kCentre, 90);
    sheet.Add("heart", Heart(), kCentre);
    sheet.Add("dartpack", DartPack(), kCentre);
    sheet.Add("key", Key(), kCentre);
    std::vector<Canvas> star;
    // Must run to kStarFrames and no further, as Star reads its glint table with this index.
    for (int i = 0; i < kStarFrames; ++i) {
        star.push_back(Star(i));
    }
    sheet.AddAnimation("star", star, kCentre, 120);
    sheet.Add("scroll", Scroll(), kCentre);
    sheet.Add("magnet", Magnet(), kCentre);
    sheet.Add("speed", SpeedBoot(), kCentre);
    sheet.Add("life", Life(), kCentre);
    sheet.Add("block_brick", BrickBlock(), kStanding);
    sheet.Add("block_bonus", BonusBlock(false), kStanding);
    sheet.Add("block_used", BonusBlock(true), kStanding);
    sheet.Add("block_hidden", HiddenBlock(), kStanding);
    sheet.Add("block_breakable", BreakableBlock(), kStanding);
    sheet.Add("dart_target", DartTarget(), kStanding);
    sheet.Add("chest_closed", Chest(false), kStanding);
    sheet.Add("chest_open", Chest(true), kStanding);
    sheet.Add("switch_up", Switch(false), kStanding);
    sheet.Add("switch_down", Switch(true), kStanding);
    sheet.Add("spring_compressed", Spring(false), kStanding);
    sheet.Add("spring_extended", Spring(true), kStanding);
    std::vector<Canvas> pad;
    for (int i = 0; i < kTeleportFrames; ++i) {
        pad.push_back(TeleportPad(i));
    }
    sheet.AddAnimation("teleport", pad, kStanding, 120);
    sheet.Add("checkpoint_down", Checkpoint(false), kStanding);
    sheet.Add("checkpoint_up", Checkpoint(true), kStanding);
    sheet.Add("finish_flag", FinishFlag(), kStanding);
    sheet.Add("gate_closed", Gate(false), kStanding);
    sheet.Add("gate_open", Gate(true), kStanding);
}

}  // namespace df::artgen

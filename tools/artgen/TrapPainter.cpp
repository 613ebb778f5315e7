/*
 * Paints the trap sprites in code and hands them to a SheetBuilder, each under a name and with a
 * pivot. A painting method makes a blank canvas, gathers geometry in Shapes and lays them down
 * through a Painter bound to that canvas. Painting order is depth: a later part covers an earlier
 * one where they overlap. No state is kept between calls, and Paint alone sets names, pivots and
 * frame times.
 */
#include "TrapPainter.h"

#include "Painter.h"
#include "Palette.h"

namespace df::artgen {
namespace {

constexpr int kT = TrapPainter::kTile;

const Pivot kCentre{0.5f, 0.5f};
// Pivots are fractions of the sprite's size with y counted up from the bottom, while canvas y
// grows downward, so 0.0 is the edge a trap stands on.
const Pivot kStanding{0.5f, 0.0f};
// The barrel turns about its breech, so its pivot sits there.
const Pivot kBreech{0.2f, 0.5f};

// Sizes both tables in Flame. A table with too few values still compiles and is filled up with
// zeros, which would give a flame of no height.
constexpr int kFlameFrames = 4;
constexpr int kFlameFrameMs = 120;

Ramp Stone() {
    return Ramp::From(Color::Rgb(0x8C8478), Palette::Ink());
}
Ramp Iron() {
    return Ramp::From(Color::Rgb(0x6A7088), Palette::Ink());
}

}  // namespace

Canvas TrapPainter::Spear() const {
    Canvas c(8, kT);
    Painter p(c);
    Shape shaft(8, kT);
    shaft.Rect(3, 8, 2, 23);
    p.Part(shaft, Palette::Wood(), 1.0f);
    Shape head(8, kT);
    head.Polygon({{4, 0.5f}, {7, 9}, {1, 9}});
    p.Part(head, Palette::Silver(), 1.0f);
    return c;
}

Canvas TrapPainter::SpikedBlock() const {
    Canvas c(kT, kT);
    Painter p(c);
    // Spikes along the underside, a riveted stone block above them.
    Shape spikes(kT, kT);
    // Four spikes, each 7 wide, start at x = 2, 9, 16 and 23, so the row ends at 30 and leaves 2
    // pixels free on both sides.
    for (int i = 0; i < 4; ++i) {
        const float x = 2.0f + 7.0f * static_cast<float>(i);
        spikes.Polygon({{x, 24}, {x + 7, 24}, {x + 3.5f, 31.5f}});
    }
    p.Part(spikes, Palette::Silver(), 1.0f);
    Shape body(kT, kT);
    body.RoundRect(1, 1, kT - 2, 23, 2);
    p.Part(body, Stone(), 2.0f);
    for (const auto& [x, y] :
         {std::pair{5, 5}, std::pair{26, 5}, std::pair{5, 19}, std::pair{26, 19}}) {
        c.Set(x, y, Iron().dark);
    }
    return c;
}

// The cracks are lines over the same slab, so one state can replace the other without a change of
// size or position.
Canvas TrapPainter::Crumble(bool cracked) const {
    Canvas c(kT, kT / 2);
    Painter p(c);
    Shape slab(kT, kT / 2);
    slab.RoundRect(1, 1, kT - 2, kT / 2 - 2, 2);
    p.Part(slab, Stone(), 1.5f);
    if (cracked) {
        const Color crack = Palette::Ink();
        p.Line({9, 1}, {13, 8}, crack);
        p.Line({13, 8}, {11, 14}, crack);
        p.Line({22, 2}, {19, 9}, crack);
        p.Line({19, 9}, {24, 14}, crack);
    }
    return c;
}

Canvas TrapPainter::Plank() const {
    Canvas c(kT, kT / 4);
    Painter p(c);
    Shape board(kT, kT / 4);
    board.RoundRect(0, 1, kT, kT / 4 - 2, 1);
    p.Part(board, Palette::Wood(), 1.0f);
    c.Set(3, 4, Palette::Wood().dark);
    c.Set(28, 4, Palette::Wood().dark);
    return c;
}

Canvas TrapPainter::Boulder() const {
    Canvas c(kT, kT);
    Painter p(c);
    Shape rock(kT, kT);
    rock.Circle(15.5f, 15.5f, 14);
    p.Outline(rock, Stone().outline);
    p.Sphere(rock, {15.5f, 15.5f}, 14, Stone());
    return c;
}

Canvas TrapPainter::LaserEmitter() const {
    Canvas c(16, 16);
    Painter p(c);
    Shape base(16, 16);
    base.RoundRect(1, 6, 14, 9, 2);
    p.Part(base, Iron(), 1.5f);
    Shape lens(16, 16);
    lens.Circle(7.5f, 5.5f, 3.5f);
    p.Part(lens, Palette::Red(), 1.0f);
    return c;
}

Canvas TrapPainter::FlameVent() const {
    Canvas c(kT, 8);
    Painter p(c);
    Shape grate(kT, 8);
    grate.RoundRect(1, 1, kT - 2, 6, 1);
    p.Part(grate, Iron(), 1.0f);
    // Bars fall at x = 5, 10, 15, 20 and 25; the bound of 28 keeps out a sixth at 30, next to the
    // grate's edge.
    for (int x = 5; x < kT - 4; x += 5) {
        p.Line({static_cast<float>(x), 2}, {static_cast<float>(x), 5}, Palette::Ink());
    }
    return c;
}

std::vector<Canvas> TrapPainter::Flame() const {
    const Ramp fire{Color::Rgb(0xFFFCD0), Color::Rgb(0xFFD040), Color::Rgb(0xFF8A22),
                    Color::Rgb(0xD8401C), Palette::Ink()};
    // Tall, then taller, then flickering down: one burst of the vent.
    static constexpr float kHeight[kFlameFrames] = {20, 44, 40, 24};
    static constexpr float kSway[kFlameFrames] = {0, 2, -2, 1};
    std::vector<Canvas> out;
    constexpr int kW = kT;
    constexpr int kH = 48;
    for (int f = 0; f < kFlameFrames; ++f) {
        Canvas c(kW, kH);
        Painter p(c);
        // Canvas y of the tip: heights 20, 44, 40 and 24 give 28, 4, 8 and 24. A height above 48
        // would push the tip off the canvas.
        const float top = kH - kHeight[f];
        Shape outer(kW, kH);
        outer.Polygon({{4, kH - 1.0f},
                       {kW - 4.0f, kH - 1.0f},
                       {kW - 7.0f, top + kHeight[f] * 0.5f},
                       {kW / 2.0f + kSway[f], top},
                       {7, top + kHeight[f] * 0.5f}});
        outer.Ellipse(kW / 2.0f, kH - 7.0f, 11, 7);
        p.Outline(outer, fire.shade);
        p.Shaded(outer, fire, 3.0f);
        Shape core(kW, kH);
        // The core spans 0.05 to 0.65 of the flame's height, so it stays below the tip. It takes
        // half the sway because the foot stands still and the tip takes all of it.
        core.Ellipse(kW / 2.0f + kSway[f] * 0.5f, kH - kHeight[f] * 0.35f, 4, kHeight[f] * 0.3f);
        p.Fill(core, fire.light);
        out.push_back(c);
    }
    return out;
}

Canvas TrapPainter::CannonCarriage() const {
    Canvas c(kT, kT);
    Painter p(c);
    // A wooden carriage on two iron-rimmed wheels, open at the top where the barrel sits.
    Shape cheek(kT, kT);
    cheek.Polygon({{4, 10}, {28, 10}, {26, 24}, {6, 24}});
    p.Part(cheek, Palette::Wood(), 1.5f);
    for (const float x : {9.5f, 22.5f}) {
        Shape wheel(kT, kT);
        wheel.Circle(x, 25.5f, 6);
        p.Outline(wheel, Iron().outline);
        p.Sphere(wheel, {x, 25.5f}, 6, Iron());
        // Truncation gives pixels 9 and 22, whose centres are exactly the wheel centres 9.5 and
        // 22.5.
        c.Set(static_cast<int>(x), 25, Palette::Wood().dark);
    }
    return c;
}

Canvas TrapPainter::CannonBarrel() const {
    Canvas c(kT, 12);
    Painter p(c);
    Shape tube(kT, 12);
    tube.RoundRect(2, 2, kT - 5, 8, 3);
    // The ring starts at x = 26 inside the tube, which ends at 29; as one shape they get a single
    // outline with no seam between them.
    tube.RoundRect(kT - 6, 1, 5, 10, 1);  // the muzzle ring
    p.Outline(tube, Iron().outline);
    p.Shaded(tube, Iron(), 2.0f);
    p.Line({4, 4}, {kT - 8.0f, 4}, Iron().light);
    return c;
}

void TrapPainter::Paint(SheetBuilder& sheet) const {
    sheet.Add("spear", Spear(), kStanding);
    sheet.Add("spiked_block", SpikedBlock(), kStanding);
    sheet.Add("crumble_solid", Crumble(false), kStanding);
    sheet.Add("crumble_cracked", Crumble(true), kStanding);
    sheet.Add("bridge_plank", Plank(), kCentre);
    sheet.Add("boulder", Boulder(), kCentre);
    sheet.Add("laser_emitter", LaserEmitter(), kStanding);
    sheet.Add("flame_vent", FlameVent(), kStanding);
    sheet.AddAnimation("flame", Flame(), kStanding, kFlameFrameMs);
    sheet.Add("cannon_carriage", CannonCarriage(), kStanding);
    // A separate sprite from the carriage, so it can turn alone. The pivot lies 0.2 * 32 = 6.4
    // pixels from the left, on the tube's centre line.
    sheet.Add("cannon_barrel", CannonBarrel(), kBreech);
}

}  // namespace df::artgen

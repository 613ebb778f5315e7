#include "TrapPainter.h"

#include "Painter.h"
#include "Palette.h"

namespace df::artgen {
namespace {

constexpr int kT = TrapPainter::kTile;

const Pivot kCentre{0.5f, 0.5f};
const Pivot kStanding{0.5f, 0.0f};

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

void TrapPainter::Paint(SheetBuilder& sheet) const {
    sheet.Add("spear", Spear(), kStanding);
    sheet.Add("spiked_block", SpikedBlock(), kStanding);
    sheet.Add("crumble_solid", Crumble(false), kStanding);
    sheet.Add("crumble_cracked", Crumble(true), kStanding);
    sheet.Add("bridge_plank", Plank(), kCentre);
    sheet.Add("boulder", Boulder(), kCentre);
    sheet.Add("laser_emitter", LaserEmitter(), kStanding);
}

}  // namespace df::artgen

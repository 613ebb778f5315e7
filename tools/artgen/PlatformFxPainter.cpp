/*
 * Draws moving-platform parts and effect sprites, each on its own canvas, from Shape masks
 * coloured through a Painter or from pixels set directly. Paint is the way in: it runs the drawing
 * methods and hands their canvases to the sheet with a name, a pivot and, for animations, a frame
 * time. The drawing methods share no changing state, so none depends on another having run. Within
 * one method the order does matter, because later parts cover earlier ones.
 */
#include "PlatformFxPainter.h"

#include <cmath>

#include "Painter.h"
#include "Palette.h"

namespace df::artgen {
namespace {

constexpr int kT = PlatformFxPainter::kTile;
constexpr float kPi = 3.14159265f;

const Pivot kCentre{0.5f, 0.5f};
// Pivot y counts upward from the bottom edge, so 0 is the foot of the picture, while canvas rows
// count downward from the top.
const Pivot kStanding{0.5f, 0.0f};
// The pendulum ball hangs from the top of its picture.
const Pivot kHanging{0.5f, 1.0f};

constexpr int kPuffFrames = 4;
constexpr int kPuffFrameMs = 80;
constexpr int kTorchFrames = 3;
constexpr int kTorchFrameMs = 120;

Ramp Iron() {
    return Ramp::From(Color::Rgb(0x6A7088), Palette::Ink());
}
Ramp Rust() {
    return Ramp::From(Color::Rgb(0xA0603A), Palette::Ink());
}
// Glow and Flame take a dark tone of their own hue as outline instead of the ink that Iron and
// Rust use.
Ramp Glow() {
    return Ramp::From(Color::Rgb(0x7FD6F0), Color::Rgb(0x2A4F7A));
}
Ramp Flame() {
    return Ramp::From(Color::Rgb(0xF5A030), Color::Rgb(0x8A2A10));
}

}  // namespace

Canvas PlatformFxPainter::Target() const {
    Canvas c(kT, kT);
    Painter p(c);
    // Red and white rings with a curved arrow: shoot it and something turns.
    for (int i = 0; i < 4; ++i) {
        // Discs of radius 14, 10.5, 7 and 3.5 are laid largest first; each smaller one leaves a
        // 3.5 pixel band of the last one showing. Reversing the order would leave only the biggest
        // disc.
        Shape ring(kT, kT);
        ring.Circle(15.5f, 15.5f, 14.0f - 3.5f * static_cast<float>(i));
        p.Part(ring, i % 2 == 0 ? Palette::Red() : Palette::Silver(), 1.0f);
    }
    const Color ink = Palette::Ink();
    // The sine is negative between 200 and 340 degrees, and it is subtracted from a y that grows
    // downward, so the arc runs through the lower half of the target.
    for (int a = 200; a < 340; a += 4) {
        const float r = static_cast<float>(a) * kPi / 180.0f;
        c.Set(static_cast<int>(15.5f + 11 * std::cos(r)),
              static_cast<int>(15.5f - 11 * std::sin(r)), ink);
    }
    p.Line({24, 22}, {27, 25}, ink);
    p.Line({24, 22}, {21, 25}, ink);
    return c;
}

Canvas PlatformFxPainter::Beam() const {
    Canvas c(kT * 3, 12);
    Painter p(c);
    Shape board(kT * 3, 12);
    board.RoundRect(0, 1, kT * 3, 10, 2);
    p.Part(board, Palette::Wood(), 1.5f);
    // Starts at 16 and stops before 96, giving five plank seams at 16, 32, 48, 64 and 80 and none
    // on the ends. The hub is drawn afterwards and covers the middle of the seam at 48.
    for (int x = 16; x < kT * 3; x += 16) {
        p.Line({static_cast<float>(x), 3}, {static_cast<float>(x), 8}, Palette::Wood().dark);
    }
    Shape hub(kT * 3, 12);
    hub.Circle(47.5f, 5.5f, 3);
    p.Part(hub, Iron(), 1.0f);
    return c;
}

Canvas PlatformFxPainter::Cog() const {
    Canvas c(kT, kT);
    Painter p(c);
    Shape cog(kT, kT);
    cog.Circle(15.5f, 15.5f, 11);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // Each tooth starts at radius 10, inside the disc of radius 11, so it joins without a gap.
        // Its rounded end adds half the width of 4 to radius 14 and so reaches 16, about the edge
        // of the canvas.
        cog.Capsule({15.5f + 10 * std::cos(a), 15.5f + 10 * std::sin(a)},
                    {15.5f + 14 * std::cos(a), 15.5f + 14 * std::sin(a)}, 4);
    }
    Shape hole(kT, kT);
    hole.Circle(15.5f, 15.5f, 4);
    // The hole is cut from the mask before painting, so the pixels there are never coloured and
    // stay see-through.
    cog.Subtract(hole);
    p.Part(cog, Rust(), 2.0f);
    return c;
}

Canvas PlatformFxPainter::SpikedBall() const {
    Canvas c(kT, kT);
    Painter p(c);
    Shape spikes(kT, kT);
    for (int i = 0; i < 8; ++i) {
        // The extra eighth of pi turns the spikes by 22.5 degrees, which leaves straight up midway
        // between two of them, clear for the hanging eye.
        const float a = static_cast<float>(i) * kPi / 4 + kPi / 8;
        const Vec2 tip{15.5f + 15 * std::cos(a), 17.5f + 14 * std::sin(a)};
        // The base corners lie at radius 9, within the ball's radius of 10, so the ball painted
        // later hides the flat ends of the spikes.
        const Vec2 l{15.5f + 9 * std::cos(a - 0.35f), 17.5f + 9 * std::sin(a - 0.35f)};
        const Vec2 r{15.5f + 9 * std::cos(a + 0.35f), 17.5f + 9 * std::sin(a + 0.35f)};
        spikes.Polygon({tip, l, r});
    }
    p.Part(spikes, Palette::Silver(), 1.0f);
    Shape ball(kT, kT);
    ball.Circle(15.5f, 17.5f, 10);
    p.Outline(ball, Palette::Ink());
    p.Sphere(ball, {15.5f, 17.5f}, 10, Iron());
    Shape eye(kT, kT);
    // The ball's top is at 17.5 - 10 = 7.5 and the eye spans 0.5 to 6.5, which puts it next to the
    // top-centre pivot that Paint gives this sprite.
    eye.Circle(15.5f, 3.5f, 3);
    p.Part(eye, Iron(), 1.0f);
    return c;
}

Canvas PlatformFxPainter::ChainLink() const {
    Canvas c(8, 8);
    Painter p(c);
    Shape link(8, 8);
    // The link fills the full height of 8, so links placed one above another at that spacing meet.
    link.RoundRect(1, 0, 6, 8, 2);
    Shape inside(8, 8);
    inside.Rect(3, 2, 2, 4);
    link.Subtract(inside);
    p.Part(link, Iron(), 1.0f);
    return c;
}

Canvas PlatformFxPainter::PulleyWheel() const {
    Canvas c(kT, kT);
    Painter p(c);
    Shape wheel(kT, kT);
    wheel.Circle(15.5f, 15.5f, 13);
    p.Part(wheel, Palette::Wood(), 2.0f);
    Shape groove(kT, kT);
    groove.Circle(15.5f, 15.5f, 10);
    Shape inner(kT, kT);
    inner.Circle(15.5f, 15.5f, 8.5f);
    // Leaves a thin band between radius 8.5 and 10, which is filled flat over the wheel that is
    // already shaded.
    groove.Subtract(inner);
    p.Fill(groove, Palette::Wood().dark);
    Shape axle(kT, kT);
    axle.Circle(15.5f, 15.5f, 3);
    p.Part(axle, Iron(), 1.0f);
    return c;
}

Canvas PlatformFxPainter::Rope() const {
    Canvas c(8, 8);
    const Ramp wood = Palette::Wood();
    for (int y = 0; y < 8; ++y) {
        for (int x = 2; x < 6; ++x) {
            // Twisted strands: diagonal bands of light and shade.
            c.Set(x, y, ((x + y) / 2) % 2 == 0 ? wood.light : wood.base);
        }
    }
    return c;
}

Canvas PlatformFxPainter::Slab() const {
    Canvas c(kT, kT / 2);
    Painter p(c);
    Shape slab(kT, kT / 2);
    slab.RoundRect(1, 1, kT - 2, kT / 2 - 2, 3);
    p.Part(slab, Glow(), 2.0f);
    Shape rune(kT, kT / 2);
    rune.Circle(15.5f, 7.5f, 2.5f);
    p.Fill(rune, Palette::White());
    return c;
}

Canvas PlatformFxPainter::Cover() const {
    // One unit of solid shade, stretched over a hidden room by its object's scale.
    Canvas c(kT, kT);
    const Color shade = Palette::Ink();
    c.FillRect(0, 0, kT, kT, shade);
    return c;
}

Canvas PlatformFxPainter::Water() const {
    Canvas c(kT, kT / 2);
    const Color deep = Color::Rgb(0x2E6FA8);
    const Color foam = Color::Rgb(0xBFE6F5);
    // The body is part transparent; the loop below then carves the wave out of its top rows.
    c.FillRect(0, 0, kT, kT / 2, deep.WithAlpha(200));
    for (int x = 0; x < kT; ++x) {
        // One whole wave across the strip, so the repeats join.
        const int top = 2 + static_cast<int>(std::lround(
                                1.5 + 1.5 * std::sin(2 * kPi * static_cast<float>(x) / kT)));
        for (int y = 0; y < top; ++y) {
            // Set must replace the pixel, alpha included, for this to clear the water above the
            // surface.
            c.Set(x, y, Color{0, 0, 0, 0});
        }
        c.Set(x, top, foam);
    }
    return c;
}

Canvas PlatformFxPainter::Ring() const {
    Canvas c(kT, kT);
    Painter p(c);
    Shape ring(kT, kT);
    ring.Circle(15.5f, 15.5f, 14);
    Shape inner(kT, kT);
    inner.Circle(15.5f, 15.5f, 10);
    ring.Subtract(inner);
    p.Dither(ring, Glow().light, 0.75f);
    return c;
}

Canvas PlatformFxPainter::Star() const {
    Canvas c(kT / 2, kT / 2);
    Painter p(c);
    Shape star(kT / 2, kT / 2);
    std::vector<Vec2> points;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // Even corners reach out to 7.5 and odd ones pull in to 2.5, so the eight corners make a
        // star with four points.
        const float r = i % 2 == 0 ? 7.5f : 2.5f;
        points.push_back({7.5f + r * std::cos(a), 7.5f + r * std::sin(a)});
    }
    star.Polygon(points);
    p.Part(star, Palette::Gold(), 1.0f);
    return c;
}

std::vector<Canvas> PlatformFxPainter::Puff() const {
    std::vector<Canvas> frames;
    for (int f = 0; f < kPuffFrames; ++f) {
        Canvas c(kT, kT);
        Painter p(c);
        Shape cloud(kT, kT);
        // The cloud grows as it thins: the radii are 4, 7, 10 and 13, and the dither amounts 1,
        // 0.78, 0.56 and 0.34. With more than five frames the amount would drop below zero.
        const float r = 4.0f + 3.0f * static_cast<float>(f);
        cloud.Circle(15.5f, 15.5f, r);
        p.Dither(cloud, Palette::White(), 1.0f - 0.22f * static_cast<float>(f));
        frames.push_back(c);
    }
    return frames;
}

std::vector<Canvas> PlatformFxPainter::Torch() const {
    std::vector<Canvas> frames;
    for (int f = 0; f < kTorchFrames; ++f) {
        Canvas c(kT / 2, kT);
        Painter p(c);
        Shape stick(kT / 2, kT);
        stick.Rect(6, 16, 4, 16);
        p.Part(stick, Palette::Wood(), 1.0f);
        Shape flame(kT / 2, kT);
        // Frames 0, 1 and 2 give -1.5, 0 and 1.5. Only the tip uses it, so the flame leans while
        // its base stays on the stick.
        const float sway = static_cast<float>(f - 1) * 1.5f;
        flame.Polygon({{8 + sway, 2}, {13, 12}, {11, 17}, {5, 17}, {3, 12}});
        p.Part(flame, Flame(), 1.5f);
        frames.push_back(c);
    }
    return frames;
}

// Takes 0 for shut and 1 for fully open. The iron posts at the sides are the same in each frame;
// only the number of bars changes.
Canvas PlatformFxPainter::Shutter(float open) const {
    Canvas c(kT, kT);
    Painter p(c);
    Shape frame(kT, kT);
    frame.Rect(0, 0, 4, kT).Rect(kT - 4, 0, 4, kT);
    p.Part(frame, Iron(), 1.0f);
    // Bars slide up into the top as it opens.
    const int bars = static_cast<int>(std::lround(7 * (1 - open)));
    Shape grid(kT, kT);
    for (int i = 0; i < bars; ++i) {
        grid.Rect(4, 2 + 4 * static_cast<float>(i), kT - 8, 2);
    }
    // A fully open shutter has no bars, so there is nothing to paint.
    if (!grid.IsEmpty()) {
        p.Part(grid, Rust(), 1.0f);
    }
    return c;
}

void PlatformFxPainter::Paint(SheetBuilder& sheet) const {
    sheet.Add("turn_target", Target(), kCentre);
    sheet.Add("turn_beam", Beam(), kCentre);
    sheet.Add("cog", Cog(), kCentre);
    sheet.Add("spiked_ball", SpikedBall(), kHanging);
    sheet.Add("chain_link", ChainLink(), kCentre);
    sheet.Add("pulley_wheel", PulleyWheel(), kCentre);
    sheet.Add("rope", Rope(), kCentre);
    // The pivot sits on the top edge, so the object's position marks the slab's upper surface.
    sheet.Add("blink_slab", Slab(), {0.5f, 1.0f});
    sheet.Add("dark_cover", Cover(), kCentre);
    sheet.Add("water_strip", Water(), kCentre);
    sheet.Add("glow_ring", Ring(), kCentre);
    sheet.Add("spark_star", Star(), kCentre);
    sheet.AddAnimation("puff", Puff(), kCentre, kPuffFrameMs);
    sheet.AddAnimation("torch", Torch(), kStanding, kTorchFrameMs);
    sheet.AddAnimation("shutter", {Shutter(0), Shutter(0.5f), Shutter(1)}, kStanding, 80);
}

}  // namespace df::artgen

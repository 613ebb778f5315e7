/*
 * Draws the menu and HUD sprites and adds them to a SheetBuilder. Most icons begin as a Shape
 * silhouette on a 24-pixel grid, which Icon turns into a canvas with shadow, outline and shading;
 * a few then get details painted on that finished canvas. Panels and buttons are layered directly,
 * from back to front. The two states of a button share one canvas size and differ in how far the
 * face has sunk onto its base. Shape calls chain, and a trailing false cuts the figure out instead
 * of adding it, so cuts must follow the parts they cut.
 */
#include "UiPainter.h"

#include <cmath>
#include <string>

#include "Painter.h"
#include "Palette.h"

namespace df::artgen {
namespace {

constexpr int kI = UiPainter::kIcon;
constexpr float kPi = 3.14159265f;
constexpr int kWideW = 96;
constexpr int kWideH = 40;
constexpr int kRound = 40;
constexpr int kTouch = 64;
// Height of the base strip visible below a raised face. A pressed face drops by one less, 3
// pixels, so a 1-pixel strip remains.
constexpr int kButtonDepth = 4;
constexpr int kHud = 16;
const Pivot kCentre{0.5f, 0.5f};

Ramp Cream() {
    return Ramp::From(Color::Rgb(0xFFF0D0), Palette::Ink());
}
Ramp Rim() {
    return Ramp::From(Color::Rgb(0xB8784A), Palette::Ink());
}
Ramp Night() {
    return Ramp::From(Color::Rgb(0x3A3458), Palette::Ink());
}
Ramp Glyph() {
    return Ramp{Palette::White(), Color::Rgb(0xF4EEE4), Color::Rgb(0xD4CCD8), Color::Rgb(0xB0A8BC),
                Palette::Ink()};
}
Ramp Grey() {
    return Ramp::From(Color::Rgb(0x9890A8), Palette::Ink());
}

// Ten corners, 36 degrees apart, alternate between the outer and the inner radius. The first is at
// -90 degrees, which is straight up because y grows downward: centre (12, 12.5) with outer radius
// 10 starts at (12, 2.5).
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 ? inner : outer;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

Shape NewGlyph() {
    return Shape(kI, kI);
}

// An arc of a ring from angle a0 to a1 (radians, clockwise from +x in screen space).
Shape& Arc(Shape& s, Vec2 c, float r, float width, float a0, float a1) {
    // The curve is made of straight capsules. Each starts at the angle where the last one ended,
    // so there are no gaps; the widest sweep used here, 297 degrees, gives pieces of about 12
    // degrees.
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / kSteps;
        s.Capsule({c.x + std::cos(t0) * r, c.y + std::sin(t0) * r},
                  {c.x + std::cos(t1) * r, c.y + std::sin(t1) * r}, width);
    }
    return s;
}

Shape Speaker() {
    Shape s = NewGlyph();
    s.Rect(4, 9, 4, 6).Polygon({{7, 9}, {12, 4.5f}, {12, 19.5f}, {7, 15}});
    return s;
}

// The right-hand note sits 2 pixels higher than the left in head, stem and beam alike, so moving
// one part means moving its partners too.
Shape Note() {
    Shape s = NewGlyph();
    s.Ellipse(7.5f, 17.5f, 3, 2.4f).Ellipse(16.5f, 15.5f, 3, 2.4f);
    s.Rect(9, 5, 2, 12.5f).Rect(18, 3, 2, 12.5f);
    s.Polygon({{9, 5}, {20, 3}, {20, 6.5f}, {9, 8.5f}});
    return s;
}

// Takes its shape by value, so the caller's glyph stays whole. The wide cut comes first and the
// thinner stroke is laid inside it, which leaves a gap on both sides; in the other order the cut
// would erase the stroke.
Shape Slash(Shape s) {
    Shape cut = NewGlyph();
    cut.Capsule({4, 4}, {20, 20}, 5);
    s.Subtract(cut);
    s.Capsule({4.5f, 4.5f}, {19.5f, 19.5f}, 2.5f);
    return s;
}

}  // namespace

Canvas UiPainter::Icon(const Shape& glyph, const Ramp& ramp) const {
    Canvas c(kI, kI);
    Painter p(c);
    // The shadow is the grown silhouette moved down one pixel. It goes on first so that the glyph
    // covers all but its rim.
    Shape shadow = glyph.Dilated().Shifted(0, 1);
    p.Fill(shadow, Palette::Ink().WithAlpha(110));
    p.Outline(glyph, ramp.outline);
    p.Shaded(glyph, ramp, 1.5f);
    return c;
}

// The rim is 4 pixels wide, from the outer box at 1 to the inner one at 5. Both corner radii, 8
// and 5, and the shadow strip lie within kPanelInset = 16, so the stretched middle of the face is
// one flat colour.
Canvas UiPainter::Panel(const Ramp& face, const Ramp& rim) const {
    Canvas c(kPanel, kPanel);
    Painter p(c);
    Shape outer(kPanel, kPanel);
    outer.RoundRect(1, 1, kPanel - 2, kPanel - 2, 8);
    p.Outline(outer, rim.outline);
    p.Shaded(outer, rim, 2.0f);
    Shape inner(kPanel, kPanel);
    inner.RoundRect(5, 5, kPanel - 10, kPanel - 10, 5);
    p.Outline(inner, rim.dark);
    p.Fill(inner, face.base);
    // A soft inner shadow under the top rim.
    Shape lip = inner;
    // Taking away the same shape moved down by 2 leaves a 2-pixel strip that follows the top edge
    // and its rounded corners. It works on a copy because the face itself is already painted from
    // inner.
    lip.Subtract(inner.Shifted(0, 2));
    p.Fill(lip, face.shade);
    return c;
}

Canvas UiPainter::WideButton(bool pressed) const {
    Canvas c(kWideW, kWideH);
    Painter p(c);
    const Ramp green = Palette::Green();
    // The base spans y = 5 to 39. A raised face spans 1 to 35 and shows 4 pixels of it; a pressed
    // one spans 4 to 38 and shows 1.
    const int drop = pressed ? kButtonDepth - 1 : 0;
    Shape base(kWideW, kWideH);
    base.RoundRect(1, 1 + kButtonDepth, kWideW - 2, kWideH - 2 - kButtonDepth, 8);
    p.Outline(base, green.outline);
    p.Fill(base, green.dark);
    Shape face(kWideW, kWideH);
    face.RoundRect(1, static_cast<float>(1 + drop), kWideW - 2, kWideH - 2 - kButtonDepth, 8);
    p.Outline(face, green.outline);
    p.Shaded(face, pressed ? green.Dimmed() : green, 2.5f);
    Shape shine(kWideW, kWideH);
    // The shine moves down with the face, from y = 4 to 7, and turns fainter when pressed.
    shine.RoundRect(8, static_cast<float>(4 + drop), kWideW - 16, 4, 2);
    p.Fill(shine, green.light.WithAlpha(pressed ? 90 : 200));
    return c;
}

Canvas UiPainter::RoundButton(bool pressed) const {
    Canvas c(kRound, kRound);
    Painter p(c);
    const Ramp orange = Ramp::From(Color::Rgb(0xFFA040), Palette::Ink());
    const int drop = pressed ? kButtonDepth - 1 : 0;
    // Here (40 - 2 - 4) / 2 = 17: the diameter of 34, the depth of 4 and a 1-pixel margin at top
    // and bottom fill the canvas exactly.
    const float r = (kRound - 2 - kButtonDepth) / 2.0f;
    Shape base(kRound, kRound);
    base.Circle(kRound / 2.0f, 1 + kButtonDepth + r, r);
    p.Outline(base, orange.outline);
    p.Fill(base, orange.dark);
    Shape face(kRound, kRound);
    face.Circle(kRound / 2.0f, static_cast<float>(1 + drop) + r, r);
    p.Outline(face, orange.outline);
    p.Sphere(face, {kRound / 2.0f, static_cast<float>(1 + drop) + r}, r,
             pressed ? orange.Dimmed() : orange);
    return c;
}

Canvas UiPainter::TouchButton(bool fire) const {
    // Big, see-through touch buttons: a ring with the action's glyph.
    Canvas c(kTouch, kTouch);
    Painter p(c);
    const float mid = kTouch / 2.0f;
    Shape disc(kTouch, kTouch);
    disc.Circle(mid, mid, 29);
    p.Fill(disc, Palette::Ink().WithAlpha(90));
    Shape ring(kTouch, kTouch);
    // Cutting radius 27 out of radius 30 leaves a 3-pixel ring. It overlaps the rim of the disc,
    // which reaches 29, so no gap opens between the two.
    ring.Circle(mid, mid, 30).Circle(mid, mid, 27, false);
    p.Fill(ring, Palette::White().WithAlpha(200));
    Shape glyph(kTouch, kTouch);
    if (fire) {
        // A four-point throwing star.
        glyph.Polygon({{mid, 14},
                       {mid + 5, mid - 5},
                       {50, mid},
                       {mid + 5, mid + 5},
                       {mid, 50},
                       {mid - 5, mid + 5},
                       {14, mid},
                       {mid - 5, mid - 5}});
        glyph.Circle(mid, mid, 3, false);
    } else {
        glyph.Polygon({{mid, 14}, {48, 32}, {38, 32}, {38, 46}, {26, 46}, {26, 32}, {16, 32}});
    }
    p.Outline(glyph, Palette::Ink().WithAlpha(200));
    p.Fill(glyph, Palette::White().WithAlpha(230));
    return c;
}

// A negative star count leaves out the star row; 0 to 3 draws three stars with that many in gold.
// A locked button returns before the stars, so its count is ignored.
Canvas UiPainter::LevelButton(bool locked, int stars) const {
    Canvas c(kLevel, kLevel);
    Painter p(c);
    const Ramp face = locked ? Grey() : Palette::Blue();
    Shape base(kLevel, kLevel);
    base.RoundRect(3, 2 + kButtonDepth, 42, 34 - kButtonDepth, 8);
    p.Outline(base, face.outline);
    p.Fill(base, face.dark);
    Shape top(kLevel, kLevel);
    top.RoundRect(3, 2, 42, 34 - kButtonDepth, 8);
    p.Outline(top, face.outline);
    p.Shaded(top, face, 2.5f);
    if (locked) {
        Shape lock(kLevel, kLevel);
        lock.RoundRect(17, 15, 14, 11, 2);
        // From pi to 2 pi the sine is negative, which on a downward y axis is the upper half of
        // the ring. Its ends meet the top edge of the lock body at y = 15.
        Arc(lock, {24, 15}, 4.5f, 2.5f, kPi, 2 * kPi);
        p.Outline(lock, Palette::Ink());
        p.Shaded(lock, Palette::Silver(), 1.5f);
        c.Set(24, 19, Palette::Ink());
        c.Set(24, 20, Palette::Ink());
        return c;
    }
    // Stars earned sit along the bottom edge, the middle one raised.
    if (stars >= 0) {
        for (int i = 0; i < 3; ++i) {
            // Centres fall at x = 11, 24 and 37, so the middle star is on the canvas's centre
            // line, 1.5 pixels above its neighbours.
            const Vec2 at{11.0f + static_cast<float>(i) * 13.0f, i == 1 ? 39.0f : 40.5f};
            Shape star(kLevel, kLevel);
            star.Polygon(StarPoints(at, 7, 3.0f));
            p.Outline(star, Palette::Ink());
            // Gold fills from the left: with 2 stars, i = 0 and 1 are gold and i = 2 is grey.
            p.Shaded(star, i < stars ? Palette::Gold() : Grey(), 1.5f);
        }
    }
    return c;
}

Canvas UiPainter::HudHeart(bool full) const {
    Canvas c(kHud, kHud);
    Painter p(c);
    Shape heart(kHud, kHud);
    heart.Circle(5, 6, 3.6f).Circle(11, 6, 3.6f).Polygon({{1.6f, 7}, {14.4f, 7}, {8, 14}});
    p.Outline(heart, Palette::Ink());
    if (full) {
        p.Sphere(heart, {7, 7}, 7, Palette::Red());
        c.Set(4, 4, Palette::White());
        c.Set(5, 4, Palette::White());
    } else {
        p.Fill(heart, Night().base);
        // The shrunken copy is painted darker, which leaves a lighter rim of the first fill. Full
        // and empty hearts share one silhouette and can be swapped in place.
        Shape inner = heart.Eroded();
        p.Fill(inner, Night().dark);
    }
    return c;
}

void UiPainter::AddIcons(SheetBuilder& sheet) const {
    const Ramp white = Glyph();
    // Adds the name prefix and the shared pivot. The coin, life and gift icons bypass it because
    // they paint on the canvas after Icon, so they spell out the prefix themselves.
    auto add = [&](const std::string& name, const Shape& s, const Ramp& ramp) {
        sheet.Add("icon_" + name, Icon(s, ramp), kCentre);
    };
    {
        Shape s = NewGlyph();
        s.RoundRect(6, 4, 4.5f, 16, 1.5f).RoundRect(13.5f, 4, 4.5f, 16, 1.5f);
        add("pause", s, white);
    }
    {
        Shape s = NewGlyph();
        s.Polygon({{7, 4}, {19.5f, 12}, {7, 20}});
        add("play", s, white);
    }
    {
        Shape s = NewGlyph();
        s.Polygon({{2.5f, 12}, {12, 3}, {21.5f, 12}}).Rect(5.5f, 11, 13, 9.5f);
        s.Rect(10, 14, 4, 6.5f, false);
        add("home", s, white);
    }
    {
        Shape s = NewGlyph();
        // The arc sweeps clockwise from -36 to 261 degrees, and the arrowhead sits in the
        // 63-degree gap at the top right.
        Arc(s, {12, 12.5f}, 6.5f, 3, -0.2f * kPi, 1.45f * kPi);
        s.Polygon({{13.5f, 1.5f}, {20.5f, 6}, {13.5f, 10.5f}});
        add("retry", s, white);
    }
    {
        Shape s = NewGlyph();
        s.Polygon({{4, 4}, {14, 12}, {4, 20}}).Polygon({{11, 4}, {20, 12}, {11, 20}});
        add("next", s, white);
    }
    {
        Shape s = Speaker();
        Arc(s, {11, 12}, 5, 2, -0.3f * kPi, 0.3f * kPi);
        Arc(s, {11, 12}, 9, 2, -0.3f * kPi, 0.3f * kPi);
        add("sound_on", s, white);
        // Starts from a fresh speaker, because the sound waves have already been added to the
        // first one.
        Shape off = Speaker();
        off.Capsule({15, 8.5f}, {21, 15.5f}, 2.2f).Capsule({21, 8.5f}, {15, 15.5f}, 2.2f);
        add("sound_off", off, white);
    }
    {
        add("music_on", Note(), white);
        add("music_off", Slash(Note()), white);
    }
    {
        Shape s = NewGlyph();
        s.Circle(12, 12, 9);
        Canvas c = Icon(s, Palette::Gold());
        Painter p(c);
        Shape ring = NewGlyph();
        ring.Circle(12, 12, 6).Circle(12, 12, 5, false);
        p.Fill(ring, Palette::Gold().shade);
        Shape bar = NewGlyph();
        bar.Rect(11, 8, 2, 8);
        p.Fill(bar, Palette::Gold().light);
        sheet.Add("icon_coin", c, kCentre);
    }
    {
        Shape s = NewGlyph();
        s.Capsule({5, 19}, {15, 9}, 3).Polygon({{12.5f, 7}, {21, 3}, {17, 11.5f}});
        s.Polygon({{3, 17}, {7, 21}, {4, 22}, {2, 20}});
        add("dart", s, Palette::Silver());
    }
    {
        Shape s = NewGlyph();
        s.Circle(7.5f, 9, 5).Circle(16.5f, 9, 5).Polygon({{2.6f, 10.5f}, {21.4f, 10.5f}, {12, 21}});
        add("heart", s, Palette::Red());
    }
    {
        // The red hero's masked head, as on the extra-life pickup.
        Shape s = NewGlyph();
        s.Circle(12, 12.5f, 9);
        Canvas c = Icon(s, Palette::Red());
        Painter p(c);
        Shape face = NewGlyph();
        face.RoundRect(11, 10, 10, 5, 1.5f);
        // Clipping to the shrunken head keeps the skin inside the head's edge, since the patch
        // reaches x = 21, where the head ends. The headband below is clipped for the same reason.
        face.Intersect(s.Eroded());
        p.Fill(face, Palette::Skin().base);
        for (int x : {14, 18}) {
            c.Set(x, 11, Palette::Ink());
            c.Set(x, 12, Palette::Ink());
        }
        Shape band = NewGlyph();
        band.Rect(0, 6, kI, 2.5f);
        band.Intersect(s.Eroded());
        p.Fill(band, Palette::Gold().base);
        sheet.Add("icon_life", c, kCentre);
    }
    {
        Shape s = NewGlyph();
        s.Circle(7, 12, 5).Circle(7, 12, 2, false).Rect(11, 10.5f, 11, 3.5f);
        s.Rect(16.5f, 13.5f, 2.5f, 4).Rect(20, 13.5f, 2, 3);
        add("key", s, Palette::Gold());
    }
    {
        Shape s = NewGlyph();
        s.Rect(5, 5, 14, 14).RoundRect(3, 2.5f, 18, 4, 2).RoundRect(3, 17.5f, 18, 4, 2);
        add("scroll", s, Ramp::From(Color::Rgb(0xF0DCA8), Palette::Ink()));
    }
    {
        Shape s = NewGlyph();
        s.Polygon(StarPoints({12, 12.5f}, 10, 4.3f));
        add("star_filled", s, Palette::Gold());
        add("star_empty", s, Grey());
    }
    {
        Shape s = NewGlyph();
        s.RoundRect(5, 10.5f, 14, 11, 2);
        Arc(s, {12, 10.5f}, 5, 2.8f, kPi, 2 * kPi);
        // The keyhole is cut through the glyph, so it is part of the silhouette that Icon
        // outlines.
        s.Rect(11, 14, 2, 4, false);
        add("lock", s, Palette::Gold());
    }
    {
        Shape s = NewGlyph();
        s.Circle(12, 12, 4.5f);
        add("dot_on", s, white);
        add("dot_off", s, Night());
    }
    {
        Shape s = NewGlyph();
        s.Polygon({{3, 12}, {12, 3.5f}, {12, 9}, {21, 9}, {21, 15}, {12, 15}, {12, 20.5f}});
        add("arrow_left", s, white);
        // Mirrored from the left arrow, so a change there carries over. The up arrow is a separate
        // list holding the same points with x and y swapped, and has to be changed by hand.
        add("arrow_right", s.FlippedX(), white);
        Shape up = NewGlyph();
        up.Polygon({{12, 3}, {20.5f, 12}, {15, 12}, {15, 21}, {9, 21}, {9, 12}, {3.5f, 12}});
        add("arrow_up", up, white);
    }
    {
        Shape s = NewGlyph();
        s.Polygon({{12, 2.5f}, {19.5f, 10}, {15, 10}, {15, 15}, {9, 15}, {9, 10}, {4.5f, 10}});
        s.RoundRect(4, 17.5f, 16, 3.5f, 1.5f);
        add("jump", s, white);
    }
    {
        Shape s = NewGlyph();
        s.Polygon({{12, 2},
                   {14.5f, 9.5f},
                   {22, 12},
                   {14.5f, 14.5f},
                   {12, 22},
                   {9.5f, 14.5f},
                   {2, 12},
                   {9.5f, 9.5f}});
        s.Circle(12, 12, 2, false);
        add("fire", s, Palette::Silver());
    }
    {
        Shape s = NewGlyph();
        s.Circle(12, 12, 7);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4;
            // Each tooth starts at radius 6, inside the disc of radius 7, so it joins the wheel
            // without a gap; it ends at 9.5.
            s.Capsule({12 + std::cos(a) * 6, 12 + std::sin(a) * 6},
                      {12 + std::cos(a) * 9.5f, 12 + std::sin(a) * 9.5f}, 3.5f);
        }
        s.Circle(12, 12, 3, false);
        add("settings", s, white);
    }
    {
        Shape s = NewGlyph();
        s.Capsule({5.5f, 5.5f}, {18.5f, 18.5f}, 4.5f).Capsule({18.5f, 5.5f}, {5.5f, 18.5f}, 4.5f);
        add("close", s, white);
    }
    {
        Shape s = NewGlyph();
        s.RoundRect(2, 5, 20, 14, 3);
        s.Polygon({{9.5f, 8}, {16, 12}, {9.5f, 16}}, false);
        add("video", s, white);
    }
    {
        Shape s = NewGlyph();
        s.RoundRect(4, 8, 16, 13, 2);
        Arc(s, {12, 8}, 4, 2, kPi, 2 * kPi);
        add("shop", s, Ramp::From(Color::Rgb(0xFF7AA8), Palette::Ink()));
    }
    {
        Shape s = NewGlyph();
        // The bars differ in top and height but share the bottom edge: 12 + 9, 5 + 16 and 9 + 12
        // all give 21.
        s.Rect(2.5f, 12, 5.5f, 9).Rect(9.5f, 5, 5.5f, 16).Rect(16.5f, 9, 5.5f, 12);
        add("leaderboard", s, Palette::Blue());
    }
    {
        Shape s = NewGlyph();
        // The cut clears everything above y = 5 to give the cup a flat top. The rim and handles
        // are added afterwards, as the cut would otherwise take away the parts of them that lie
        // above that line.
        s.Ellipse(12, 5, 7, 2).Ellipse(12, 7, 6.5f, 7).Rect(0, 0, kI, 5, false);
        s.Rect(5, 4, 14, 3);
        Arc(s, {5, 8}, 3, 1.8f, 0.5f * kPi, 1.5f * kPi);
        Arc(s, {19, 8}, 3, 1.8f, -0.5f * kPi, 0.5f * kPi);
        s.Rect(10.5f, 13, 3, 4).RoundRect(6, 17, 12, 4, 1);
        add("achievement", s, Palette::Gold());
    }
    {
        Shape box = NewGlyph();
        box.Rect(4, 10, 16, 11).Rect(3, 7, 18, 4);
        Canvas c = Icon(box, Palette::Red());
        Painter p(c);
        Shape ribbon = NewGlyph();
        ribbon.Rect(10.5f, 7, 3, 14).Ellipse(8.5f, 5, 3.5f, 2.2f).Ellipse(15.5f, 5, 3.5f, 2.2f);
        p.Outline(ribbon, Palette::Ink());
        p.Shaded(ribbon, Palette::Gold(), 1.0f);
        sheet.Add("icon_gift", c, kCentre);
    }
}

void UiPainter::Paint(SheetBuilder& sheet) const {
    // With 16 pixels fixed on each side, 48 - 32 = 16 pixels remain in the middle to stretch.
    const Slice panelSlice{kPanelInset, kPanelInset, kPanelInset, kPanelInset};
    sheet.Add("panel", Panel(Cream(), Rim()), kCentre, panelSlice);
    sheet.Add("panel_dark", Panel(Night(), Night().Dimmed()), kCentre, panelSlice);
    // The borders exceed the corner radius of 8, so the corners keep their shape. One side is 12 +
    // 4 = 16 to take in the strip of base below the face.
    const Slice wideSlice{12, 12, 12, 12 + kButtonDepth};
    sheet.Add("button_wide", WideButton(false), kCentre, wideSlice);
    sheet.Add("button_wide_pressed", WideButton(true), kCentre, wideSlice);
    sheet.Add("button_round", RoundButton(false), kCentre);
    sheet.Add("button_round_pressed", RoundButton(true), kCentre);
    sheet.Add("button_jump", TouchButton(false), kCentre);
    sheet.Add("button_fire", TouchButton(true), kCentre);
    AddIcons(sheet);
    sheet.Add("heart_full", HudHeart(true), kCentre);
    sheet.Add("heart_empty", HudHeart(false), kCentre);
    sheet.Add("level_locked", LevelButton(true, 0), kCentre);
    // The -1 gives an open level without a star row, unlike level_stars_0 below, which shows three
    // grey stars.
    sheet.Add("level_open", LevelButton(false, -1), kCentre);
    for (int stars = 0; stars <= 3; ++stars) {
        sheet.Add("level_stars_" + std::to_string(stars), LevelButton(false, stars), kCentre);
    }
}

}  // namespace df::artgen

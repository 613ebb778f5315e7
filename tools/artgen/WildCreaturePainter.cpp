/*
 * Draws the creatures and water tiles on 32-pixel canvases and adds them to a SheetBuilder, mostly
 * as short animations. Each method paints one pose from a few parameters, such as a wing beat or a
 * crouch, and Paint calls it with different values to get the frames. Parts go on from back to
 * front, so limbs are usually painted before the body that hides where they join. The creatures
 * are drawn facing right where they have a direction, and nothing is remembered from one pose to
 * the next.
 */
#include "WildCreaturePainter.h"

#include <cmath>

#include "Painter.h"
#include "Palette.h"
#include "Shape.h"

namespace df::artgen {
namespace {

constexpr int kS = WildCreaturePainter::kSize;
const Pivot kCentre{0.5f, 0.5f};
const Pivot kFeet{0.5f, 0.0f};
// Pivot y counts up from the bottom edge, so 1.0 is the top of the sprite although canvas y grows
// downward.
const Pivot kTop{0.5f, 1.0f};

Ramp Tone(std::uint32_t hex) {
    return Ramp::From(Color::Rgb(hex), Palette::Ink());
}

// A small round eye looking ahead; dead eyes are crosses.
void Dot(Canvas& c, Vec2 at, float r, bool dead) {
    Painter p(c);
    if (dead) {
        p.Line({at.x - r, at.y - r}, {at.x + r, at.y + r}, Palette::Ink());
        p.Line({at.x - r, at.y + r}, {at.x + r, at.y - r}, Palette::Ink());
        return;
    }
    Shape white(kS, kS);
    white.Circle(at.x, at.y, r);
    p.Outline(white, Palette::Ink());
    p.Fill(white, Palette::White());
    // The pupil is a single pixel, moved right by 0.4 of the radius and then truncated: the wasp's
    // eye at x = 21 with radius 2 gives 21.8, so pixel 21.
    c.Set(static_cast<int>(at.x + r * 0.4f), static_cast<int>(at.y), Palette::Ink());
}

}  // namespace

Canvas WildCreaturePainter::Wasp(float flap, bool dead) const {
    // A striped wasp with a sting behind and glassy wings that beat.
    Canvas c(kS, kS);
    Painter p(c);
    Shape wing(kS, kS);
    // At flap 1 the wings are centred on y = 7 and reach 5 up and down; at -1 they are centred on
    // 13 and reach 1, mostly behind the body. The value must stay above -1.5, where the height
    // becomes zero.
    wing.Ellipse(14, 10 - 3 * flap, 5, 3 + 2 * flap);
    wing.Ellipse(19, 10 - 3 * flap, 4, 3 + 2 * flap);
    p.Outline(wing, Palette::Ink());
    p.Fill(wing, Palette::White().WithAlpha(170));
    Shape body(kS, kS);
    body.Ellipse(15, 17, 9, 5.5f);
    body.Polygon({{6, 16}, {2, 18}, {6, 19}});
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {15, 17}, 9, Tone(0xF2C230));
    for (float x = 9; x <= 17; x += 4) {
        Shape stripe(kS, kS);
        stripe.Rect(x, 11, 2, 12);
        // The stripe is a plain bar 12 pixels high; clipping it to the body gives it the body's
        // curved ends.
        stripe.Intersect(body);
        p.Fill(stripe, Palette::Ink());
    }
    Dot(c, {21, 15}, 2.0f, dead);
    // The finished picture is turned upside down, so a dead wasp lies on its back.
    return dead ? c.FlippedY() : c;
}

Canvas WildCreaturePainter::Spider(float legs, bool dead) const {
    // A round black spider with red eyes; its pivot is the top, where the thread holds it.
    Canvas c(kS, kS);
    Painter p(c);
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
            const float y = 14.0f + static_cast<float>(k) * 3.0f;
            // Each leg is two lines, hip to knee and knee to foot. The factor k - 1 is -1, 0 and
            // 1, so the upper knee rises, the middle one stays and the lower one sinks while the
            // feet hold still. Both lines compute the same knee, and a change to one must be made
            // to the other or the leg comes apart.
            p.Line(
                {16.0f + static_cast<float>(side * 4), y},
                {16.0f + static_cast<float>(side * 10), y - 3 + legs * static_cast<float>(k - 1)},
                Palette::Ink());
            p.Line(
                {16.0f + static_cast<float>(side * 10), y - 3 + legs * static_cast<float>(k - 1)},
                {16.0f + static_cast<float>(side * 13), y + 4}, Palette::Ink());
        }
    }
    Shape body(kS, kS);
    body.Circle(16, 17, 7);
    body.Circle(16, 9, 4);
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {16, 16}, 8, Tone(0x4A3A5C));
    Dot(c, {14, 18}, 1.6f, dead);
    Dot(c, {18.5f, 18}, 1.6f, dead);
    return dead ? c.FlippedY() : c;
}

Canvas WildCreaturePainter::Hider(float rise, bool mouthOpen) const {
    // A snapping plant that rises out of its clay pot; rise 0 is hidden in the pot.
    Canvas c(kS, kS);
    Painter p(c);
    // The plant's height on the canvas: rise 0 gives 22, 0.5 gives 14 and 1 gives 6.
    const float top = 22.0f - 16.0f * rise;
    // At rise 0 the head would still reach y = 19, one pixel above the pot's rim, so the plant is
    // left out altogether and mouthOpen has no effect.
    if (rise > 0) {
        Shape stem(kS, kS);
        stem.Capsule({16, 28}, {16, top + 5}, 3);
        p.Part(stem, Tone(0x4E9A3A), 1.0f);
        Shape head(kS, kS);
        head.Ellipse(17, top + 2, 7, 5);
        p.Outline(head, Palette::Ink());
        p.Sphere(head, {17, top + 2}, 7, Tone(0xD0405A));
        if (mouthOpen) {
            Shape mouth(kS, kS);
            mouth.Polygon({{18, top + 2}, {25, top - 1}, {25, top + 5}});
            p.Fill(mouth, Palette::Ink());
        }
        Dot(c, {15, top}, 1.8f, false);
    }
    // Painted last, so that the pot covers the foot of the stem and whatever part of the plant is
    // still inside it.
    Shape pot(kS, kS);
    pot.Polygon({{8, 22}, {24, 22}, {22, 32}, {10, 32}});
    pot.Rect(7, 20, 18, 3);
    p.Outline(pot, Palette::Ink());
    p.Shaded(pot, Tone(0xB8683A));
    return c;
}

Canvas WildCreaturePainter::Frog(float crouch, bool airborne) const {
    // A green frog: crouched to spring, legs out in the air.
    Canvas c(kS, kS);
    Painter p(c);
    const float h = 8.0f - 2.5f * crouch;
    // On the ground the body's lower edge, cy + 2 + h, is 33 for any crouch, so crouching lowers
    // the back and eyes while the belly stays put. In the air the edge is at 31.
    const float cy = 31.0f - h - (airborne ? 2 : 0);
    Shape legs(kS, kS);
    if (airborne) {
        legs.Capsule({10, cy + 3}, {4, 31}, 3);
        legs.Capsule({22, cy + 3}, {27, 31}, 3);
    } else {
        legs.Ellipse(9, 28, 5, 3);
        legs.Ellipse(23, 28, 5, 3);
    }
    p.Part(legs, Tone(0x3C8A3A), 1.0f);
    Shape body(kS, kS);
    body.Ellipse(16, cy + 2, 10, h);
    body.Circle(12, cy - h + 3, 3.5f);
    body.Circle(20, cy - h + 3, 3.5f);
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {16, cy}, 10, Tone(0x5CC050));
    Dot(c, {12, cy - h + 3}, 2.0f, false);
    Dot(c, {20, cy - h + 3}, 2.0f, false);
    p.Line({12, cy + 3}, {20, cy + 3}, Palette::Ink());
    return c;
}

Canvas WildCreaturePainter::Mine(bool lit) const {
    // A spiked iron ball with a lamp on top that blinks red.
    Canvas c(kS, kS);
    Painter p(c);
    Shape ball(kS, kS);
    ball.Circle(16, 17, 9);
    for (int k = 0; k < 8; ++k) {
        // The step is about pi / 4, which spreads eight spikes round the ball. They start at
        // radius 8, inside the ball's 9, and end at 13.
        const float a = 0.785f * static_cast<float>(k);
        ball.Capsule({16 + std::cos(a) * 8, 17 + std::sin(a) * 8},
                     {16 + std::cos(a) * 13, 17 + std::sin(a) * 13}, 2.5f);
    }
    p.Outline(ball, Palette::Ink());
    p.Sphere(ball, {16, 17}, 10, Tone(0x5A5E6E));
    Shape lamp(kS, kS);
    lamp.Circle(16, 13, 3);
    p.Outline(lamp, Palette::Ink());
    p.Fill(lamp, lit ? Color::Rgb(0xFF4030) : Color::Rgb(0x6A2A2A));
    if (lit) {
        c.Set(15, 12, Palette::White());
    }
    return c;
}

Canvas WildCreaturePainter::Fish(float tail, bool big) const {
    // A fish facing right (the leaper is drawn mirrored): the big one a toothy orange leaper,
    // the small one a blue swimmer.
    Canvas c(kS, kS);
    Painter p(c);
    const float r = big ? 10.0f : 7.0f;
    Shape fin(kS, kS);
    // The fin's front corner, 16 - r + 1, is the body's left edge, 17 - r: 7 for the big fish and
    // 10 for the small one. The tail value moves just the two rear corners, 2 pixels per unit, so
    // the fin swings about the body.
    fin.Polygon({{16 - r + 1, 16}, {3, 16 - 6 + tail * 2}, {3, 16 + 6 + tail * 2}});
    p.Part(fin, big ? Tone(0xC05A20) : Tone(0x3A6AB0), 1.0f);
    Shape body(kS, kS);
    body.Ellipse(17, 16, r, r * 0.65f);
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {17, 15}, r, big ? Tone(0xF0843A) : Tone(0x5AA0E0));
    Dot(c, {17 + r * 0.5f, 14}, big ? 2.0f : 1.5f, false);
    if (big) {
        for (float x = 21; x < 27; x += 2) {
            c.Set(static_cast<int>(x), 19, Palette::White());
        }
    }
    return c;
}

Canvas WildCreaturePainter::SpringImp(float squash) const {
    // A purple imp on a coil; squash presses the coil.
    Canvas c(kS, kS);
    Painter p(c);
    // The coil runs from here to the top of the body at 14 + 2 * squash. Squash 0 draws turns at y
    // = 8, 10 and 12; squash 1 leaves those at 12 and 14.
    const float coilTop = 8.0f + 4.0f * squash;
    for (float y = coilTop; y < 14 + squash * 2; y += 2) {
        p.Line({12, y}, {20, y + 1}, Tone(0xA0A0B0).base);
    }
    Shape body(kS, kS);
    // Centre and radius change by the same amount, so the lower edge stays at y = 30 while the top
    // sinks from 14 to 16.
    body.Circle(16, 22 + squash, 8 - squash);
    body.Polygon({{10, 17}, {8, 11}, {13, 15}});
    body.Polygon({{22, 17}, {24, 11}, {19, 15}});
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {16, 21}, 9, Tone(0x9A50C8));
    Dot(c, {14, 21 + squash}, 1.8f, false);
    Dot(c, {19, 21 + squash}, 1.8f, false);
    return c;
}

Canvas WildCreaturePainter::Blob(float wobble) const {
    // A spiky sea urchin that rises and sinks.
    Canvas c(kS, kS);
    Painter p(c);
    Shape body(kS, kS);
    body.Ellipse(16, 16, 8 + wobble, 8 - wobble);
    for (int k = 0; k < 12; ++k) {
        // Twelve spines stand about 30 degrees apart, and a wobble of 1 turns them all by 0.2
        // radians. They start at radius 7, which is also the body's half height at that wobble, so
        // a larger value could part them from the body.
        const float a = 0.5236f * static_cast<float>(k) + wobble * 0.2f;
        body.Capsule({16 + std::cos(a) * 7, 16 + std::sin(a) * 7},
                     {16 + std::cos(a) * 13, 16 + std::sin(a) * 13}, 1.6f);
    }
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {16, 15}, 12, Tone(0xD05A9A));
    Dot(c, {14, 15}, 1.8f, false);
    Dot(c, {19, 15}, 1.8f, false);
    return c;
}

Canvas WildCreaturePainter::Boar(float step) const {
    // A charging boar with white tusks.
    Canvas c(kS, kS);
    Painter p(c);
    Shape legs(kS, kS);
    // The legs move in opposite directions: step 2 draws them together at x = 10 and 18, step -2
    // spreads them to 6 and 22.
    legs.Rect(8 + step, 24, 4, 8);
    legs.Rect(20 - step, 24, 4, 8);
    p.Part(legs, Tone(0x5A3A2A), 1.0f);
    Shape body(kS, kS);
    body.Ellipse(15, 19, 12, 7);
    body.Ellipse(25, 19, 5, 5);
    body.Polygon({{8, 12}, {10, 8}, {13, 12}});
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {15, 17}, 12, Tone(0x8A5A3A));
    Dot(c, {24, 16}, 1.8f, false);
    p.Line({27, 22}, {29, 18}, Palette::White());
    return c;
}

Canvas WildCreaturePainter::Water(float phase, bool surface) const {
    // Deep blue water with lighter ripples; the surface tile has a foam line on top.
    Canvas c(kS, kS);
    const Color deep = Color::Rgb(0x2A5AA8).WithAlpha(170);
    const Color ripple = Color::Rgb(0x5A9AE0).WithAlpha(190);
    c.FillRect(0, 0, kS, kS, deep);
    for (int x = 0; x < kS; ++x) {
        // Ripples run along rows 6, 16 and 26 and stray at most 2 pixels, so they stay on the
        // tile. The factor 0.39 makes a wave about 16 pixels long, so two nearly fill the tile and
        // neighbouring tiles almost line up. One unit of phase moves the pattern 8 pixels.
        for (int row = 6; row < kS; row += 10) {
            const int y =
                row + static_cast<int>(std::lround(
                          1.5 * std::sin((static_cast<float>(x) + phase * 8) * 0.39 + row)));
            c.Set(x, y, ripple);
        }
        if (surface) {
            // The result lies between 0 and 2, and the loop below includes that row, so the foam
            // is 1 to 3 pixels deep and has no holes.
            const int y = static_cast<int>(
                std::lround(1.0 + std::sin((static_cast<float>(x) + phase * 8) * 0.39)));
            for (int k = 0; k <= y; ++k) {
                c.Set(x, k, Palette::White().WithAlpha(220));
            }
        }
    }
    return c;
}

void WildCreaturePainter::Paint(SheetBuilder& sheet) const {
    sheet.AddAnimation("wasp fly", {Wasp(1, false), Wasp(-1, false)}, kCentre, 60);
    sheet.AddAnimation("wasp dead", {Wasp(0, true)}, kCentre, 200);
    sheet.AddAnimation("spider idle", {Spider(0, false), Spider(1, false)}, kTop, 200);
    sheet.AddAnimation("spider dead", {Spider(0, true)}, kTop, 200);
    sheet.AddAnimation("hider hidden", {Hider(0, false)}, kFeet, 200);
    sheet.AddAnimation("hider show", {Hider(0.5f, false), Hider(1, false)}, kFeet, 120);
    // Takes one duration per frame instead of a shared one, so the list must match the frames in
    // number and order.
    sheet.AddAnimation("hider throw", {Hider(1, true), Hider(0.9f, false)}, kFeet, {300, 300});
    sheet.AddAnimation("frog idle", {Frog(0, false), Frog(0.3f, false)}, kFeet, 300);
    sheet.AddAnimation("frog jump", {Frog(1, false), Frog(0, true)}, kFeet, {150, 400});
    sheet.AddAnimation("mine off", {Mine(false)}, kCentre, 200);
    sheet.AddAnimation("mine on", {Mine(true)}, kCentre, 200);
    // The leaper faces left: it jumps along its own left side.
    sheet.AddAnimation("leapfish swim", {Fish(0, true).FlippedX(), Fish(1, true).FlippedX()},
                       kCentre, 200);
    sheet.AddAnimation("fish swim", {Fish(-1, false), Fish(1, false)}, kCentre, 150);
    sheet.AddAnimation("springimp idle", {SpringImp(0), SpringImp(1)}, kTop, 250);
    sheet.AddAnimation("urchin idle", {Blob(0), Blob(1)}, kCentre, 250);
    // The neutral pose comes back between the two extremes, so the legs swing to and fro as the
    // four frames repeat.
    sheet.AddAnimation("boar run", {Boar(0), Boar(2), Boar(0), Boar(-2)}, kFeet, 90);
    // Water is placed by its lower left corner, unlike the creatures, which suits tiles laid edge
    // to edge.
    sheet.AddAnimation("water surface", {Water(0, true), Water(1, true), Water(2, true)},
                       {0.0f, 0.0f}, 250);
    sheet.Add("water deep", Water(0, false), {0.0f, 0.0f});
}

}  // namespace df::artgen

/*
 * Draws the boss and its projectiles as pixel canvases and gathers them into one sheet. Build
 * drives it all: for each move a small function turns the frame number into a Pose, Ogre turns
 * that Pose into a canvas, and the frames go to the SheetBuilder under a tag. The projectile
 * painters take a frame number directly. No painter keeps state between calls, so a frame depends
 * on its arguments alone. Ogre paints from back to front, so the order of its blocks decides what
 * covers what, and y grows downwards.
 */
#include "BossPainter.h"

#include <cmath>
#include <vector>

#include "Painter.h"
#include "Palette.h"
#include "Ramp.h"
#include "Shape.h"
#include "SheetBuilder.h"

namespace df::artgen {

namespace {

constexpr int kS = BossPainter::kSize;
constexpr float kPi = 3.14159265f;
const Pivot kFeet{0.5f, 0.0f};
const Pivot kCentre{0.5f, 0.5f};

Ramp Bark() {
    return Ramp::From(Color::Rgb(0x7A5230), Palette::Ink());
}
Ramp Leaf() {
    return Ramp::From(Color::Rgb(0x4E9A3A), Palette::Ink());
}
Ramp Horn() {
    return Ramp::From(Color::Rgb(0xE8D8A8), Palette::Ink());
}
Ramp Ember() {
    return Ramp::From(Color::Rgb(0xFF7A1E), Palette::Ink());
}
Ramp Wind() {
    return Ramp::From(Color::Rgb(0xBFE6F0), Palette::Ink());
}

}  // namespace

Canvas BossPainter::Ogre(const Pose& pose) {
    Canvas c(kS, kS);
    Painter p(c);
    const Ramp bark = Bark();
    const Ramp leaf = Leaf();
    // A larger y is lower, so a positive bob and the crumble both push the body down: `by` is 70
    // at rest, and the last death frame, with crumble 5/6, sinks it by 30 to 100.
    const float sink = pose.crumble * 36.0f;
    const float by = 70.0f + pose.bob + sink;
    const float hx = 64.0f + pose.lean;

    // Leaf wings behind the back when it flies.
    if (pose.wings >= 0) {
        // Side 0 is dimmed and painted first as the far wing; side 1 goes over it with its tip 6
        // px lower.
        for (int side = 0; side < 2; ++side) {
            const float spread = 26.0f + pose.wings * 14.0f;
            const float tipY = by - 34 - pose.wings * 18 + static_cast<float>(side * 6);
            Shape wing(kS, kS);
            wing.Polygon({{56, by - 16}, {56 - spread, tipY}, {48 - spread * 0.6f, by + 4}});
            p.Part(wing, side ? leaf : leaf.Dimmed(), 3.0f);
        }
    }
    // Legs, stumps with root toes.
    for (int side = 0; side < 2; ++side) {
        // The feet move in opposite directions, so one `step` makes a stride: 8 puts them at x 42
        // and 86.
        const float fx = 64.0f + (side ? 14.0f : -14.0f) + (side ? pose.step : -pose.step);
        Shape leg(kS, kS);
        // The top drops with the sink while the height shrinks by the same amount, so the sole
        // stays at y 128. Bob is left out on purpose of the ground line: the body moves while the
        // feet stay planted.
        leg.RoundRect(fx - 10, 96 + sink * 0.3f, 20, 32 - sink * 0.3f, 6);
        leg.Ellipse(fx + 4, 125, 13, 4);
        p.Part(leg, side ? bark : bark.Dimmed(), 3.0f);
    }
    // Back arm.
    const Vec2 backFist{34.0f - pose.backArm * 4, by + 22 - pose.backArm * 56};
    Shape backArm(kS, kS);
    // Raising backArm from 0 to 1 takes the fist from 32 px below the shoulder to 24 px above it.
    // The arm comes before the body so that the body goes over its shoulder end.
    backArm.Capsule({46, by - 10}, backFist, 15);
    backArm.Circle(backFist.x, backFist.y, 10);
    p.Part(backArm, bark.Dimmed(), 3.0f);
    // Body: a barrel of bark under a cape of leaves.
    Shape body(kS, kS);
    body.Ellipse(hx - 2, by, 30, 28 - pose.crumble * 8);
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {hx - 6, by - 6}, 34, bark);
    for (int i = 0; i < 4; ++i) {
        const float gx = hx - 18 + static_cast<float>(i) * 10.0f;
        p.Line({gx, by - 18}, {gx + 3, by + 14}, bark.dark);
    }
    Shape cape(kS, kS);
    cape.Ellipse(hx - 4, by - 22, 30, 10);
    p.Part(cape, leaf, 2.5f);
    // The belly knot glows while it charges a move.
    Shape knot(kS, kS);
    knot.Circle(hx + 2, by + 6, 6);
    p.Outline(knot, Palette::Ink());
    // Death puts the light out whatever the glow says. The cap at 1 keeps Mix from running past
    // its target colour.
    p.Fill(knot, pose.dead ? bark.shade
                           : Ember().base.Mix(Palette::Gold().light, std::min(1.0f, pose.glow)));
    // Head with two horns.
    const float headY = by - 50 + pose.crumble * 14;
    Shape head(kS, kS);
    // The head gets `lean` once through hx and another 0.3 of it here, so it tips further than the
    // trunk: a lean of 10 moves it 13 px.
    head.RoundRect(hx - 8 + pose.lean * 0.3f, headY, 32, 24, 8);
    p.Part(head, bark, 3.0f);
    for (int side = 0; side < 2; ++side) {
        const float base = hx - 2 + static_cast<float>(side * 20) + pose.lean * 0.3f;
        Shape horn(kS, kS);
        // Each tip lies 6 px to the outer side of its base, left for side 0 and right for side 1,
        // which splays the horns.
        horn.Polygon({{base - 4, headY + 4},
                      {base + 4, headY + 4},
                      {base - 6 + static_cast<float>(side * 12), headY - 14}});
        p.Part(horn, Horn(), 2.0f);
    }
    const float eyeY = headY + 9;
    for (float ex : {hx + 8.0f, hx + 18.0f}) {
        Shape eye(kS, kS);
        eye.Rect(ex - 3 + pose.lean * 0.3f, eyeY, 6, pose.hurt ? 2.0f : 4.0f);
        const Color lit = Color::Rgb(0xFFE24A).Mix(Palette::White(), std::min(1.0f, pose.glow));
        p.Fill(eye, pose.dead ? Palette::Ink() : lit);
    }
    p.Line({hx + 4, eyeY - 3}, {hx + 12, eyeY - 1}, Palette::Ink());
    p.Line({hx + 15, eyeY - 1}, {hx + 23, eyeY - 3}, Palette::Ink());
    // Mouth with a tusk.
    p.Line({hx + 8, headY + 19}, {hx + 20, headY + 19}, Palette::Ink());
    p.Pixel(static_cast<int>(hx + 18), static_cast<int>(headY + 18), Palette::White());
    // Front arm, the punching one.
    const Vec2 frontFist{92.0f + pose.frontArm * 10, by + 18 - pose.frontArm * 60};
    Shape frontArm(kS, kS);
    // As frontArm goes from 0 to 1 the fist swings from 28 px below the shoulder to 32 px above
    // it. Painted after the head, a raised arm passes in front of the face.
    frontArm.Capsule({80, by - 10}, frontFist, 16);
    frontArm.Circle(frontFist.x, frontFist.y, 12);
    p.Part(frontArm, bark, 3.0f);
    // Held things are placed from frontFist and painted after the arm, so they follow the hand and
    // lie over it.
    if (pose.holdsStone) {
        Shape stone(kS, kS);
        stone.Circle(frontFist.x + 2, frontFist.y - 12, 8);
        p.Part(stone, Ramp::From(Color::Rgb(0x8C8498), Palette::Ink()), 2.0f);
    }
    if (pose.holdsBoomerang) {
        Shape boom(kS, kS);
        boom.Capsule({frontFist.x - 10, frontFist.y - 14}, {frontFist.x, frontFist.y - 4}, 6);
        boom.Capsule({frontFist.x, frontFist.y - 4}, {frontFist.x + 12, frontFist.y - 12}, 6);
        p.Part(boom, Ramp::From(Color::Rgb(0xC89A5A), Palette::Ink()), 2.0f);
    }
    // The flash whitens the finished figure in a copy. Rubble is added afterwards through its own
    // painter on `out`, so the chips keep their colours even in a hurt frame.
    Canvas out = pose.hurt ? c.Tinted(Palette::White(), 0.5f) : c;
    if (pose.crumble > 0) {
        Painter rubble(out);
        // The count is cut to a whole number, so the pile grows from left to right as the ogre
        // dies: crumble 1/6 gives 1 chip, 1/2 gives 5 and 5/6 gives 8.
        for (int i = 0; i < static_cast<int>(pose.crumble * 10); ++i) {
            Shape chip(kS, kS);
            chip.Circle(12.0f + static_cast<float>(i) * 11.0f,
                        122.0f - static_cast<float>(i % 3) * 3.0f,
                        3.0f + static_cast<float>(i % 2));
            rubble.Part(chip, i % 2 ? bark : leaf, 1.5f);
        }
    }
    return out;
}

Canvas BossPainter::Boomerang(int turn) {
    Canvas c(32, 32);
    Painter p(c);
    // One turn is an eighth of a circle, and the second arm stays 108 degrees ahead of the first.
    // At turn 2 the first tip points straight down, at (16, 29).
    const float a = static_cast<float>(turn) * kPi / 4;
    const Vec2 mid{16, 16};
    const Vec2 tipA{16 + std::cos(a) * 13, 16 + std::sin(a) * 13};
    const Vec2 tipB{16 + std::cos(a + kPi * 0.6f) * 13, 16 + std::sin(a + kPi * 0.6f) * 13};
    Shape s(32, 32);
    s.Capsule(mid, tipA, 7);
    s.Capsule(mid, tipB, 7);
    p.Part(s, Ramp::From(Color::Rgb(0xC89A5A), Palette::Ink()), 2.0f);
    return c;
}

Canvas BossPainter::Tornado(int frame) {
    Canvas c(40, 40);
    Painter p(c);
    const Ramp wind = Wind();
    for (int band = 0; band < 5; ++band) {
        // Even bands top and bottom: the shot flies either way round.
        const float y = 34 - static_cast<float>(band) * 7.0f;
        const float w = 11 + static_cast<float>(band % 2) * 4.0f;
        // The sway runs 0, 2, 0, -2 and repeats after four frames, the number Build asks for, so
        // the loop closes. Adding the band number puts neighbouring bands a quarter cycle apart,
        // which makes the column twist.
        const float sway = std::sin(static_cast<float>(frame + band) * kPi / 2) * 2;
        Shape ring(40, 40);
        ring.Ellipse(20 + sway, y, w, 3.5f);
        // The hole sits 2 px right of and 1 px above the ring's centre, leaving the rim thicker at
        // the lower left.
        ring.Subtract(Shape(40, 40).Ellipse(20 + sway + 2, y - 1, w - 4, 2.0f));
        p.Part(ring, band % 2 ? wind : wind.Dimmed(), 1.5f);
    }
    return c;
}

Canvas BossPainter::Flame(int frame) {
    Canvas c(32, 48);
    Painter p(c);
    // The base points stay put while the tips swing by up to 3 px. The inner flame's sides use the
    // opposite sign to the outer ones, so the two layers do not move as one block.
    const float flick = std::sin(static_cast<float>(frame) * kPi / 2) * 3;
    Shape outer(32, 48);
    outer.Polygon({{4, 47}, {28, 47}, {24 + flick, 18}, {16 - flick, 2}, {8, 20}});
    p.Part(outer, Ember(), 2.5f);
    Shape inner(32, 48);
    inner.Polygon({{10, 46}, {22, 46}, {19 - flick, 26}, {16, 14}, {12 + flick, 28}});
    p.Fill(inner, Palette::Gold().light);
    return c;
}

Canvas BossPainter::RingBullet(int frame) {
    Canvas c(16, 16);
    Painter p(c);
    Shape s(16, 16);
    s.Circle(8, 8, 5.5f + static_cast<float>(frame % 2));
    p.Part(s, Leaf(), 2.0f);
    Shape core(16, 16);
    core.Circle(7, 7, 2);
    p.Fill(core, Palette::Gold().light);
    return c;
}

Canvas BossPainter::Stone(int frame) {
    Canvas c(20, 20);
    Painter p(c);
    Shape s(20, 20);
    s.Circle(10, 10, 7.5f);
    p.Part(s, Ramp::From(Color::Rgb(0x8C8498), Palette::Ink()), 2.0f);
    // The crack shifts 1 px per frame to suggest rolling. The frame number is not wrapped here, so
    // a longer animation would carry the crack towards the stone's edge.
    p.Line({6.0f + static_cast<float>(frame), 8}, {12.0f + static_cast<float>(frame), 12},
           Palette::Ink());
    return c;
}

Sheet BossPainter::Build(int pixelsPerUnit) {
    SheetBuilder sheet("boss1", 1024, 2);
    sheet.SetPixelsPerUnit(pixelsPerUnit);
    // `pose` is called with t = i / n and the frame index i. t stops short of 1, so a looping move
    // does not show its first pose twice in a row.
    auto anim = [&](const std::string& tag, int n, int ms, auto pose) {
        std::vector<Canvas> frames;
        for (int i = 0; i < n; ++i) {
            frames.push_back(Ogre(pose(static_cast<float>(i) / static_cast<float>(n), i)));
        }
        sheet.AddAnimation("boss1 " + tag, frames, kFeet, ms);
    };
    const auto wave = [](float t) { return std::sin(t * 2 * kPi); };
    // Fields a Pose leaves out keep their defaults, notably wings at -1, which means folded. The
    // named fields must follow the order of their declaration in Pose.
    anim("idle", 4, 220, [&](float t, int) { return Pose{.bob = wave(t) * 2}; });
    // The absolute value makes the body dip twice per cycle, once for each stride, lowest when the
    // feet are furthest apart.
    anim("walk", 6, 110, [&](float t, int) {
        return Pose{.bob = std::abs(wave(t)) * 3, .step = wave(t) * 8, .frontArm = 0.1f};
    });
    // `raise` has one entry per frame, so it must grow with the frame count. The fist winds up to
    // y 34 in frame 1, then drops to 82 in frame 2 together with the forward lean.
    anim("punch", 4, 90, [&](float, int i) {
        const float raise[] = {0.6f, 0.9f, 0.1f, 0.0f};
        return Pose{.frontArm = raise[i], .lean = i == 2 ? 8.0f : 0.0f};
    });
    // The stone leaves the hand at frame 2, just as the arm drops and the body tips forward.
    anim("throw", 4, 110, [&](float, int i) {
        return Pose{
            .frontArm = i < 2 ? 0.9f : 0.3f, .lean = i >= 2 ? 6.0f : -2.0f, .holdsStone = i < 2};
    });
    anim("super", 4, 120, [&](float, int i) {
        return Pose{.bob = i == 2 ? 6.0f : 0.0f,
                    .frontArm = i < 2 ? 1.0f : 0.0f,
                    .backArm = i < 2 ? 1.0f : 0.0f,
                    .glow = 1};
    });
    anim("summon", 4, 120, [&](float t, int) {
        return Pose{.frontArm = 1, .backArm = 1, .glow = 0.5f + wave(t) * 0.5f};
    });
    // The flap runs 0.5, 1, 0.5, 0. It must not fall below 0, or Ogre would drop the wings for
    // that frame.
    anim("fly", 4, 100, [&](float t, int) {
        return Pose{
            .bob = wave(t) * 3, .frontArm = 0.3f, .backArm = 0.3f, .wings = 0.5f + wave(t) * 0.5f};
    });
    anim("dive", 2, 80, [&](float, int i) {
        return Pose{.frontArm = 0.8f, .lean = 10, .wings = static_cast<float>(i) * 0.2f, .glow = 1};
    });
    anim("spread", 4, 110, [&](float, int i) {
        return Pose{.frontArm = i < 2 ? 0.5f : 1.0f,
                    .backArm = i < 2 ? 0.5f : 1.0f,
                    .wings = 0.8f,
                    .glow = i >= 2 ? 1.0f : 0.3f};
    });
    anim("tornado", 4, 110, [&](float, int i) {
        return Pose{.bob = i == 3 ? 4.0f : 0.0f,
                    .frontArm = i < 3 ? 1.0f : 0.2f,
                    .backArm = i < 3 ? 0.8f : 0.0f,
                    .glow = 0.8f};
    });
    anim("boomerang", 4, 120, [&](float, int i) {
        return Pose{
            .frontArm = i < 2 ? 0.8f : 0.2f, .lean = i >= 2 ? 6.0f : 0.0f, .holdsBoomerang = i < 2};
    });
    anim("hurt", 2, 120,
         [&](float, int i) { return Pose{.lean = -4.0f * static_cast<float>(i), .hurt = true}; });
    // Frames 0 and 1 flash, and from frame 2 (t = 1/3) the eyes and knot are dark. The crumble
    // rises through the whole run.
    anim("death", 6, 160,
         [&](float t, int) { return Pose{.crumble = t, .hurt = t<0.2f, .dead = t> 0.3f}; });

    std::vector<Canvas> boomerang, tornado, flame, ring, stone;
    for (int i = 0; i < 4; ++i) {
        boomerang.push_back(Boomerang(i));
        tornado.push_back(Tornado(i));
        flame.push_back(Flame(i));
    }
    for (int i = 0; i < 2; ++i) {
        ring.push_back(RingBullet(i));
        stone.push_back(Stone(i));
    }
    sheet.AddAnimation("boss1 boomerang spin", boomerang, kCentre, 60);
    sheet.AddAnimation("boss1 tornado spin", tornado, kCentre, 80);
    sheet.AddAnimation("boss1 flame burn", flame, kFeet, 90);
    sheet.AddAnimation("boss1 ring bullet", ring, kCentre, 100);
    sheet.AddAnimation("boss1 stone", stone, kCentre, 120);
    return sheet.Build();
}

}  // namespace df::artgen

/*
 * Draws two bosses, a stone idol and a bat of dark rock with glowing cracks, plus the idol's rock,
 * and packs their animations into one sheet. Build is where it comes together: for each animation
 * a small function turns the frame's phase or index into a Pose, Idol or Bat draws that pose on a
 * fresh canvas, and the frames go to the SheetBuilder under a "boss2" or "boss3" name. Both bosses
 * read bob, crumble and dead; arm and holdsRock affect just the idol, wings just the bat.
 * FallenBat gives a single still outside the sheet.
 */
#include "LateBossPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Painter.h"
#include "Palette.h"
#include "Ramp.h"
#include "Shape.h"
#include "SheetBuilder.h"

namespace df::artgen {

namespace {

// The drawing below uses plain pixel positions, such as a plinth ending at 108 + 20 = 128, so
// changing a canvas size does not rescale the art.
constexpr int kS = LateBossPainter::kSize;
constexpr int kH = LateBossPainter::kBatHeight;
constexpr float kPi = 3.14159265f;
const Pivot kFeet{0.5f, 0.0f};
const Pivot kCentre{0.5f, 0.5f};

Ramp Sandstone() {
    return Ramp::From(Color::Rgb(0xD9A95B), Palette::Ink());
}
Ramp Turquoise() {
    return Ramp::From(Color::Rgb(0x3FB8AF), Palette::Ink());
}
Ramp Basalt() {
    return Ramp::From(Color::Rgb(0x4A3A44), Palette::Ink());
}
Ramp Magma() {
    return Ramp::From(Color::Rgb(0xFF6A1A), Palette::Ink());
}
Ramp RockRamp() {
    return Ramp::From(Color::Rgb(0xB08850), Palette::Ink());
}

}  // namespace

Canvas LateBossPainter::Idol(const Pose& pose) {
    Canvas c(kS, kS);
    Painter p(c);
    const Ramp sand = Sandstone();
    const Ramp gem = Turquoise();
    // A crumble of 1 sinks the idol by 40 pixels.
    const float sink = pose.crumble * 40.0f;
    // Head, body and arms are placed from this line, so they bob and sink together while the
    // plinth stays put.
    const float top = 22.0f + pose.bob + sink;

    // A plinth it never leaves.
    Shape plinth(kS, kS);
    plinth.RoundRect(20, 108, 88, 20, 4);
    p.Part(plinth, sand.Dimmed(), 3.0f);
    // Back arm, raised when it throws.
    const Vec2 backHand{92.0f + pose.arm * 4, top + 60 - pose.arm * 58};
    // The hand goes from (92, top + 60) at arm 0 to (96, top + 2) at arm 1, beside the head.
    Shape backArm(kS, kS);
    backArm.Capsule({80, top + 34}, backHand, 14);
    backArm.Circle(backHand.x, backHand.y, 11);
    p.Part(backArm, sand.Dimmed(), 3.0f);
    if (pose.holdsRock) {
        Shape rock(kS, kS);
        rock.Circle(backHand.x - 2, backHand.y - 12, 10);
        p.Part(rock, RockRamp(), 2.0f);
    }
    // Body: a stacked block with carved bands.
    Shape body(kS, kS);
    // Taking the bob off the height cancels the one in top, so the lower edge rests at 22 + 26 +
    // 84 = 132 while the idol bobs. Crumbling shortens the body by 0.6 of the sink, so that edge
    // drops by the remaining 0.4.
    body.RoundRect(36, top + 26, 56, 84 - pose.bob - sink * 0.6f, 10);
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {56, top + 40}, 60, sand);
    for (int band = 0; band < 3; ++band) {
        const float y = top + 50 + static_cast<float>(band) * 16.0f;
        p.Line({40, y}, {88, y}, sand.dark);
    }
    Shape chest(kS, kS);
    chest.Polygon({{64, top + 44}, {72, top + 54}, {64, top + 64}, {56, top + 54}});
    p.Part(chest, gem, 1.5f);
    // Head: a square mask with a crest, looking left.
    Shape head(kS, kS);
    head.RoundRect(34, top, 48, 32, 6);
    p.Part(head, sand, 3.0f);
    Shape crest(kS, kS);
    // The peak adds the bob a second time and so moves twice as far as the head, which makes the
    // crest stretch and shrink a little.
    crest.Polygon({{40, top + 2}, {58, top - 18 + pose.bob}, {76, top + 2}});
    p.Part(crest, gem, 2.0f);
    for (float ex : {42.0f, 58.0f}) {
        Shape eye(kS, kS);
        eye.Rect(ex, top + 12, 10, pose.dead ? 2.0f : 5.0f);
        p.Fill(eye, pose.dead ? Palette::Ink() : gem.light);
    }
    p.Line({40, top + 24}, {62, top + 24}, Palette::Ink());
    // Front arm hangs or swings forward after the throw.
    const Vec2 frontHand{28.0f - pose.arm * 6, top + 70 - pose.arm * 20};
    // The same arm value moves this hand much less, from (28, top + 70) to (22, top + 50).
    Shape frontArm(kS, kS);
    frontArm.Capsule({44, top + 34}, frontHand, 15);
    frontArm.Circle(frontHand.x, frontHand.y, 12);
    p.Part(frontArm, sand, 3.0f);
    if (pose.crumble > 0) {
        // Rubble grows with the crumble: 0.5 gives six chips, at x = 14 to 59 in steps of 9. Below
        // 1/12 the count rounds down to none.
        for (int i = 0; i < static_cast<int>(pose.crumble * 12); ++i) {
            Shape chip(kS, kS);
            chip.Circle(14.0f + static_cast<float>(i) * 9.0f,
                        104.0f - static_cast<float>(i % 3) * 4.0f,
                        3.0f + static_cast<float>(i % 2));
            p.Part(chip, i % 2 ? sand : gem, 1.5f);
        }
    }
    return c;
}

Canvas LateBossPainter::Bat(const Pose& pose) {
    Canvas c(kS, kH);
    Painter p(c);
    const Ramp rock = Basalt();
    const Ramp fire = Magma();
    // Wings, body, head and claws are placed from this height. Crumbling lowers it, by 20 pixels
    // at 1, so the bat falls as a whole.
    const float cy = 48.0f + pose.bob + pose.crumble * 20;
    // Wings: two ragged fans, up or down with the flap.
    for (int side = 0; side < 2; ++side) {
        const float dir = side ? 1.0f : -1.0f;
        // Lift is 20 with wings at 1 and -14 at 0, putting the tip at cy - 30 or cy + 4. A dead
        // bat ignores wings and gets -34.4, so its wings droop below any flap.
        const float lift = (pose.dead ? -0.6f : pose.wings) * 34.0f - 14.0f;
        Shape wing(kS, kS);
        wing.Polygon({{64 + dir * 12, cy - 6},
                      {64 + dir * 62, cy - lift - 10},
                      {64 + dir * 52, cy - lift * 0.3f + 10},
                      {64 + dir * 38, cy + 4},
                      {64 + dir * 26, cy + 14}});
        p.Part(wing, side ? rock : rock.Dimmed(), 2.5f);
        for (int vein = 1; vein < 3; ++vein) {
            // Veins end 38 and 52 pixels out and follow half the lift, which keeps them swinging
            // with the wing.
            p.Line({64 + dir * 14, cy - 2},
                   {64 + dir * static_cast<float>(24 + vein * 14),
                    cy - lift * 0.5f + static_cast<float>(vein * 4)},
                   fire.base);
        }
    }
    // Body with glowing cracks.
    Shape body(kS, kH);
    // Crumbling also flattens the body, from a vertical radius of 24 down to 16.
    body.Ellipse(64, cy + 4, 20, 24 - pose.crumble * 8);
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {58, cy - 4}, 26, rock);
    p.Line({56, cy - 6}, {62, cy + 10}, fire.light);
    p.Line({66, cy + 2}, {72, cy + 18}, fire.base);
    // Head and ears, eyes on the left side: it faces left.
    Shape head(kS, kH);
    head.Circle(58, cy - 20, 13);
    head.Polygon({{48, cy - 28}, {44, cy - 46}, {56, cy - 30}});
    head.Polygon({{62, cy - 30}, {70, cy - 46}, {70, cy - 26}});
    p.Part(head, rock, 2.5f);
    for (float ex : {50.0f, 60.0f}) {
        Shape eye(kS, kH);
        eye.Circle(ex, cy - 20, 3);
        p.Fill(eye, pose.dead ? Palette::Ink() : Palette::Gold().light);
    }
    // Pixel takes whole numbers, so a fractional bob is cut off here and the fangs move in whole
    // steps.
    p.Pixel(52, static_cast<int>(cy - 11), Palette::White());
    p.Pixel(57, static_cast<int>(cy - 11), Palette::White());
    // Claws hang below.
    for (float fx : {56.0f, 72.0f}) {
        Shape claw(kS, kH);
        claw.Capsule({fx, cy + 24}, {fx - 3, cy + 34}, 5);
        p.Part(claw, fire, 1.5f);
    }
    return c;
}

Canvas LateBossPainter::Rock(int frame) {
    Canvas c(24, 24);
    Painter p(c);
    Shape s(24, 24);
    s.Polygon({{4, 12}, {8, 4}, {17, 3}, {21, 11}, {17, 20}, {7, 20}});
    p.Part(s, RockRamp(), 2.0f);
    // A quarter turn per frame, so four frames make a full turn. The silhouette stays the same and
    // only the crack turns; its arms of 5 and 4 differ in length, or frames 0 and 2 would look
    // alike.
    const float a = static_cast<float>(frame) * kPi / 2;
    p.Line({12 + std::cos(a) * 5, 12 + std::sin(a) * 5},
           {12 - std::cos(a) * 4, 12 - std::sin(a) * 4}, Palette::Ink());
    return c;
}

Canvas LateBossPainter::FallenBat() {
    // Crumble 0.3 sets the bat 6 pixels lower with a slightly flattened body. The wings value has
    // no effect here, since dead overrides it.
    return Bat(Pose{.wings = 0, .crumble = 0.3f, .dead = true});
}

Sheet LateBossPainter::Build(int pixelsPerUnit) {
    SheetBuilder sheet("lateboss", 1024, 2);
    sheet.SetPixelsPerUnit(pixelsPerUnit);
    // One full sine cycle for t from 0 to 1. The callers pass i / n, which stops short of 1, so a
    // looping animation does not show its first pose twice.
    const auto wave = [](float t) { return std::sin(t * 2 * kPi); };
    // Draws n frames and adds them to the sheet at once. The pose function receives the phase and
    // the frame index and uses whichever suits it.
    auto idol = [&](const std::string& tag, int n, int ms, auto pose) {
        std::vector<Canvas> frames;
        for (int i = 0; i < n; ++i) {
            frames.push_back(Idol(pose(static_cast<float>(i) / static_cast<float>(n), i)));
        }
        sheet.AddAnimation("boss2 " + tag, frames, kFeet, ms);
    };
    auto bat = [&](const std::string& tag, int n, int ms, auto pose) {
        std::vector<Canvas> frames;
        for (int i = 0; i < n; ++i) {
            frames.push_back(Bat(pose(static_cast<float>(i) / static_cast<float>(n), i)));
        }
        sheet.AddAnimation("boss3 " + tag, frames, kCentre, ms);
    };
    // The bob runs 0, 2, 0, -2, and positive values move the idol down. Fields not named in a Pose
    // keep their defaults.
    idol("idle", 4, 240, [&](float t, int) { return Pose{.bob = wave(t) * 2}; });
    idol("attack", 5, 100, [&](float, int i) {
        // One entry per frame, so the table and the frame count of 5 must change together. The
        // rock is held for frames 0 to 2, up to the highest reach, and is gone once the arm drops
        // to 0.3.
        const float arm[] = {0.4f, 0.8f, 1.0f, 0.3f, 0.0f};
        return Pose{.arm = arm[i], .holdsRock = i < 3};
    });
    // The phases are sixths, so the eyes go dark from the third frame, at t = 0.33, and crumble
    // ends at 5/6 rather than 1.
    idol("death", 6, 160, [&](float t, int) { return Pose{.crumble = t, .dead = t > 0.2f}; });
    // Wings run 0.5, 1, 0.5, 0 while the bob runs 0, 3, 0, -3, so the body is lowest with the
    // wings up and highest after the downstroke.
    bat("fly", 4, 90,
        [&](float t, int) { return Pose{.bob = wave(t) * 3, .wings = 0.5f + wave(t) * 0.5f}; });
    bat("death", 4, 160,
        [&](float t, int) { return Pose{.wings = 0, .crumble = t, .dead = true}; });
    std::vector<Canvas> rock;
    // Four matches the quarter turns in Rock; another count would break the loop.
    for (int i = 0; i < 4; ++i) {
        rock.push_back(Rock(i));
    }
    // Added directly, as the idol helper would draw an Idol and use the feet pivot, while the rock
    // turns about its centre.
    sheet.AddAnimation("boss2 rock", rock, kCentre, 80);
    return sheet.Build();
}

}  // namespace df::artgen

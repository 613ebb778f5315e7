/*
 * Draws the animation frames of three heroes from one jointed figure. Heroes supplies the looks;
 * Animations, working on the look held in style_, sets up a Pose for a frame and gets a canvas
 * back from Draw, or from Ball for the tucked spin. Both paint back to front on a fresh canvas and
 * share Trail and Head, where the headgear changes the picture most. Coordinates are pixels with y
 * growing downward, so a negative y offset lifts a part. Some frames then get extra pixels, a tint
 * or a quarter turn before they are stored with their durations.
 */
#include "HeroPainter.h"

#include <algorithm>
#include <cmath>

#include "Painter.h"
#include "Palette.h"

namespace df::artgen {
namespace {

constexpr int kS = HeroPainter::kSize;
constexpr float kHeadRadius = 6.6f;
constexpr float kLimbWidth = 3.2f;
constexpr float kHandRadius = 1.7f;
// Joints are given for a body at rest, and Draw adds pose.body to them. The near side sits 3
// pixels to the right of the far side, which gives the figure its slight turn.
constexpr Vec2 kBackHip{14.5f, 24.5f};
constexpr Vec2 kFrontHip{17.5f, 24.5f};
constexpr Vec2 kBackShoulder{14.5f, 19.0f};
constexpr Vec2 kFrontShoulder{17.5f, 19.5f};
constexpr Vec2 kHead{16.5f, 10.5f};

Ramp Boots() {
    return Ramp::From(Color::Rgb(0x4E4458), Palette::Ink());
}

}  // namespace

// The headgear chosen here selects the branches taken in Trail, Head and Draw, so a new kind needs
// a case in both switches and a look at the Hood test in Draw.
std::vector<HeroPainter::Style> HeroPainter::Heroes() {
    const Color ink = Palette::Ink();
    return {
        Style{"hero1", Headgear::Headband, Palette::Red(), Palette::Gold(),
              Ramp::From(Color::Rgb(0x6A2A3A), ink)},
        Style{"hero2", Headgear::Hood, Palette::Blue(), Ramp::From(Color::Rgb(0xFF9A3C), ink),
              Ramp::From(Color::Rgb(0x2C3A6A), ink)},
        Style{"hero3", Headgear::Hat, Palette::Green(), Palette::Purple(),
              Ramp::From(Color::Rgb(0xE4B868), ink)},
    };
}

// Moves the picture down until its last opaque row touches the bottom edge. Rows are scanned from
// the top, so the final value of lowest is the bottommost one; with 32 rows and lowest at 27 the
// shift is 32 - 1 - 27 = 4.
void HeroPainter::DropToFloor(Canvas& c) {
    int lowest = -1;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (c.IsOpaque(x, y)) {
                lowest = y;
            }
        }
    }
    // A canvas with no opaque pixel keeps lowest at -1 and is left as it is.
    if (lowest >= 0) {
        c = c.Shifted(0, c.Height() - 1 - lowest);
    }
}

// Paints the part that streams behind the hero. Callers run it before the body and head so that
// those cover its root. The head and torso points arrive already moved by the pose, which makes
// pose.trail an offset from the attachment point, not a position on the canvas.
void HeroPainter::Trail(Canvas& c, const Pose& pose, Vec2 head, Vec2 torso) const {
    Painter p(c);
    switch (style_.headgear) {
        case Headgear::Headband: {
            // Two ribbon tails from the knot at the back of the head.
            const Vec2 knot{head.x - 5.5f, head.y - 3.0f};
            Shape ribbons(kS, kS);
            // With the head at (16.5, 10.5) the knot is at (11, 7.5). A trail of (-6, 2) then ends
            // one ribbon at (5, 9.5) and the other at (6.5, 12.5), so the tails fan apart.
            ribbons.Capsule(knot, knot + pose.trail, 2.2f);
            ribbons.Capsule(knot, knot + pose.trail + Vec2{1.5f, 3.0f}, 2.0f);
            p.Part(ribbons, style_.accent, 1.0f);
            break;
        }
        case Headgear::Hood: {
            const Vec2 neck{torso.x - 3.0f, torso.y + 0.5f};
            Shape tail(kS, kS);
            tail.Capsule(neck, neck + pose.trail, 2.8f);
            p.Part(tail, style_.accent, 1.0f);
            break;
        }
        case Headgear::Hat: {
            // A short cape from the shoulders, streaming with the motion.
            const Vec2 top{torso.x - 3.0f, torso.y};
            // The front hem takes half the trail and the back hem all of it, so the cape flares as
            // the trail grows. With top at (13, 17.5) and a trail of (-6, 2), the hem runs from
            // (12, 26.5) to (7, 25.5).
            Shape cape(kS, kS);
            cape.Polygon({top,
                          {top.x + 4.0f, top.y},
                          top + Vec2{2.0f, 8.0f} + pose.trail * 0.5f,
                          top + pose.trail + Vec2{0, 6.0f}});
            p.Part(cape, style_.accent.Dimmed(), 1.5f);
            break;
        }
    }
}

// Works in layers: skull, open face, eyes, then headgear. It reads only the eyes from the pose,
// since the caller has already worked out the head position; that lets Ball use it with a nearly
// empty Pose.
void HeroPainter::Head(Canvas& c, const Pose& pose, Vec2 head) const {
    Painter p(c);
    const Ramp skin = Palette::Skin();
    Shape skull(kS, kS);
    skull.Circle(head.x, head.y, kHeadRadius);
    if (style_.headgear == Headgear::Hood) {
        // The hood's tip flops back over the head.
        skull.Polygon({{head.x - 4.5f, head.y - 4.5f},
                       {head.x - 9.5f, head.y - 5.0f},
                       {head.x - 2.0f, head.y - 6.8f}});
    }
    p.Part(skull, style_.suit, 2.0f);

    // The mask leaves a band of face open at the front.
    Shape face(kS, kS);
    // The rectangle runs past the front of the head on purpose. Cutting it with a circle 0.6
    // smaller than the skull rounds it off and keeps a thin rim of mask around it.
    face.RoundRect(head.x - 0.5f, head.y - 2.2f, 7.5f, 4.6f, 1.2f);
    face.Intersect(Shape(kS, kS).Circle(head.x, head.y, kHeadRadius - 0.6f));
    p.Fill(face, skin.base);
    Shape faceShade = face;
    // Taking away the same shape moved up one pixel leaves just its bottom edge, which becomes the
    // shadow line.
    faceShade.Subtract(face.Shifted(0, -1));
    p.Fill(faceShade, skin.shade);

    // Eyes are single pixels, so fractional head positions are floored. A head at (16.5, 10.5)
    // gives row 9 and columns 18 and 21. That spacing of three lets the 3-pixel-wide Happy and
    // Crossed eyes sit side by side without overlapping.
    const int eyeY = static_cast<int>(std::floor(head.y - 1.0f));
    const int backEye = static_cast<int>(std::floor(head.x + 1.5f));
    const int frontEye = static_cast<int>(std::floor(head.x + 4.5f));
    const Color ink = Palette::Ink();
    for (int eye : {backEye, frontEye}) {
        switch (pose.eyes) {
            case Eyes::Open:
                c.Set(eye, eyeY, ink);
                c.Set(eye, eyeY + 1, ink);
                break;
            case Eyes::Closed:
                c.Set(eye, eyeY + 1, ink);
                break;
            case Eyes::Happy:
                c.Set(eye - 1, eyeY + 1, ink);
                c.Set(eye, eyeY, ink);
                c.Set(eye + 1, eyeY + 1, ink);
                break;
            case Eyes::Squint:
                c.Set(eye, eyeY, ink);
                // The lower pixel leans toward the other eye: from column 18 to 19 for the back
                // eye and from 21 to 20 for the front one, so the pair is mirrored.
                c.Set(eye + (eye == frontEye ? -1 : 1), eyeY + 1, ink);
                break;
            case Eyes::Crossed:
                c.Set(eye - 1, eyeY - 1, ink);
                c.Set(eye + 1, eyeY - 1, ink);
                c.Set(eye, eyeY, ink);
                c.Set(eye - 1, eyeY + 1, ink);
                c.Set(eye + 1, eyeY + 1, ink);
                break;
        }
    }

    switch (style_.headgear) {
        case Headgear::Headband: {
            Shape band(kS, kS);
            // The bar is wider than the head and is trimmed to the skull, so its ends follow the
            // curve. It stops at head.y - 2.4, just above the face opening, which starts at head.y
            // - 2.2.
            band.Rect(head.x - 8, head.y - 4.6f, 16, 2.2f);
            band.Intersect(skull);
            p.Fill(band, style_.accent.base);
            Shape bandLight = band;
            // Subtracting the band moved down one pixel leaves its top edge for the highlight.
            bandLight.Subtract(band.Shifted(0, 1));
            p.Fill(bandLight, style_.accent.light);
            Shape knot(kS, kS);
            // Sits almost exactly on the point where Trail starts the ribbons and covers their
            // joined ends.
            knot.Circle(head.x - 5.8f, head.y - 3.2f, 1.6f);
            p.Part(knot, style_.accent, 1.0f);
            break;
        }
        // Nothing to add: the hood's tip was merged into the skull above.
        case Headgear::Hood:
            break;
        case Headgear::Hat: {
            Shape hat(kS, kS);
            hat.Polygon({{head.x - 10.5f, head.y - 2.5f},
                         {head.x - 1.0f, head.y - 10.5f},
                         {head.x + 2.0f, head.y - 10.5f},
                         {head.x + 11.5f, head.y - 2.5f},
                         {head.x + 10.0f, head.y - 1.5f},
                         {head.x - 9.0f, head.y - 1.5f}});
            // The brim ends at head.y - 1.5, which is 9.0 for a head at 10.5, so eyes starting on
            // row 9 stay clear of it.
            p.Part(hat, style_.trim, 2.0f);
            // Woven rings on the straw.
            for (int ring = 0; ring < 2; ++ring) {
                const float y = head.y - 4.5f - static_cast<float>(ring) * 3.0f;
                Shape line(kS, kS);
                line.Rect(head.x - 10, y, 21, 1);
                // Trimming to the eroded hat keeps the rings off its edge pixels.
                line.Intersect(hat.Eroded());
                p.Fill(line, style_.trim.shade);
            }
            break;
        }
    }
}

// Builds one frame by adding pose.body to the fixed joints and painting the parts over each other.
// The order is what gives depth: a part moved earlier or later ends up behind or in front of its
// neighbours.
Canvas HeroPainter::Draw(const Pose& pose) const {
    Canvas c(kS, kS);
    Painter p(c);
    const Vec2 b = pose.body;
    // With feetFixed the boots stay at their given spots while the hips still move with the body,
    // so the legs stretch or bend instead of sliding along.
    const Vec2 footShift = pose.feetFixed ? Vec2{0, 0} : b;
    const Vec2 head = kHead + b + Vec2{0, pose.headDy};
    const Vec2 torso{16.0f + b.x, 17.5f + b.y};
    const Ramp skin = Palette::Skin();
    const Ramp boots = Boots();

    Trail(c, pose, head, torso);

    auto limb = [&](Vec2 from, Vec2 to, const Ramp& ramp) {
        Shape s(kS, kS);
        s.Capsule(from, to, kLimbWidth);
        p.Part(s, ramp, 1.5f);
    };
    auto hand = [&](Vec2 at, const Ramp& ramp) {
        Shape s(kS, kS);
        s.Circle(at.x, at.y, kHandRadius);
        p.Part(s, ramp, 1.0f);
    };
    // The boot reaches 2.2 behind the foot point and 3.4 ahead, so the toe points right. Its sole
    // is 2.5 below the point, which is why a planted foot is written as y = 28.5: the sole lands
    // on 31.
    auto boot = [&](Vec2 at, const Ramp& ramp) {
        Shape s(kS, kS);
        s.RoundRect(at.x - 2.2f, at.y - 0.5f, 5.6f, 3.0f, 1.0f);
        p.Part(s, ramp, 1.0f);
    };

    // Back to front: far arm and leg, body, near leg, head, near arm.
    const Vec2 backHand = pose.backHand + b;
    // Hands follow the body whatever feetFixed says. A front hand at x = 26 with a body shift of 1
    // is drawn at 27.
    const Vec2 frontHand = pose.frontHand + b;
    limb(kBackShoulder + b, backHand, style_.suit.Dimmed());
    hand(backHand, skin.Dimmed());
    limb(kBackHip + b, pose.backFoot + footShift, style_.suit.Dimmed());
    boot(pose.backFoot + footShift, boots.Dimmed());

    Shape body(kS, kS);
    body.RoundRect(torso.x - 5.0f, torso.y - 1.0f, 10.0f, 8.5f, 3.0f);
    p.Part(body, style_.suit, 2.0f);
    Shape belt(kS, kS);
    belt.Rect(torso.x - 5.0f, torso.y + 5.0f, 10.0f, 1.6f);
    belt.Intersect(body);
    p.Fill(belt, style_.trim.base);
    // The scarf covers the root of the tail that Trail painted, and the head drawn later overlaps
    // its upper edge.
    if (style_.headgear == Headgear::Hood) {
        Shape scarf(kS, kS);
        scarf.RoundRect(torso.x - 4.5f, torso.y - 1.5f, 9.0f, 2.6f, 1.2f);
        p.Part(scarf, style_.accent, 1.0f);
    }

    limb(kFrontHip + b, pose.frontFoot + footShift, style_.suit);
    boot(pose.frontFoot + footShift, boots);

    Head(c, pose, head);

    limb(kFrontShoulder + b, frontHand, style_.suit);
    // Painted between the arm and the hand, so the fist closes over the lower end of the dart.
    if (pose.holdingDart) {
        Shape dart(kS, kS);
        dart.Polygon({{frontHand.x - 1, frontHand.y - 4.5f},
                      {frontHand.x + 1.5f, frontHand.y - 1},
                      {frontHand.x - 0.5f, frontHand.y - 0.5f}});
        p.Part(dart, Palette::Silver(), 1.0f);
    }
    hand(frontHand, skin);
    return c;
}

// Composes the tuck upright with its own body parts and turns the whole canvas at the end, motion
// arc included. The canvas is square, so a quarter turn keeps its size.
Canvas HeroPainter::Ball(int turn) const {
    // Tucked into a ball, drawn once and turned a quarter per frame.
    Canvas c(kS, kS);
    Painter p(c);
    const Vec2 centre{16.0f, 16.0f};
    Shape arc(kS, kS);
    // The shapes passed with false are cut away: first the inner disc, leaving a ring 1.5 pixels
    // thick, then what lies below y = 8, leaving an arc at the top.
    arc.Circle(centre.x, centre.y, 12.5f).Circle(centre.x, centre.y, 11.0f, false);
    arc.Rect(0, 8, kS, kS, false);
    p.Fill(arc, Palette::White().WithAlpha(200));
    // Only the trail and the eyes matter here; the limb positions are not used, because the fist,
    // knees and boot are placed from the centre.
    Pose pose;
    pose.trail = {-5, 3};
    Trail(c, pose, centre + Vec2{1.5f, -3.5f}, centre + Vec2{0, 2});
    Shape body(kS, kS);
    body.Circle(centre.x - 1.0f, centre.y + 3.0f, 5.5f);
    p.Part(body, style_.suit, 2.0f);
    Shape knees(kS, kS);
    knees.Circle(centre.x + 3.5f, centre.y + 4.5f, 3.0f);
    p.Part(knees, style_.suit, 1.5f);
    Shape boot(kS, kS);
    boot.RoundRect(centre.x - 1.0f, centre.y + 6.5f, 5.0f, 3.0f, 1.0f);
    p.Part(boot, Boots(), 1.0f);
    pose.eyes = Eyes::Closed;
    Head(c, pose, centre + Vec2{1.5f, -3.5f});
    Shape fist(kS, kS);
    fist.Circle(centre.x + 6.0f, centre.y + 1.0f, kHandRadius);
    p.Part(fist, Palette::Skin(), 1.0f);
    return c.Rotated(turn);
}

std::vector<HeroPainter::Animation> HeroPainter::Animations() const {
    std::vector<Animation> out;
    // Prefixes the hero's name, giving "hero1 idle" and the like. Frames and durations are matched
    // by position, so adding a frame means adding a number too.
    auto add = [&](const std::string& name, std::vector<Canvas> frames, std::vector<int> ms,
                   bool grounded) {
        out.push_back(
            Animation{style_.name + " " + name, std::move(frames), std::move(ms), grounded});
    };

    {
        std::vector<Canvas> f;
        for (int i = 0; i < 4; ++i) {
            Pose pose;
            // Breathing: the body sinks a pixel on the out-breath, the ribbon sways.
            pose.body = {0, (i == 1 || i == 2) ? 1.0f : 0.0f};
            // The body goes 0, 1, 1, 0 while the trail goes 2, 3, 2, 3, so the ribbon sways twice
            // for one breath.
            pose.trail = {-6.0f, 2.0f + (i % 2 ? 1.0f : 0.0f)};
            f.push_back(Draw(pose));
        }
        add("idle", f, {220, 220, 220, 220}, true);
    }
    {
        // Six steps make one loop. The last three repeat the foot positions of the first three
        // with back and front swapped, and the arms swing against the legs. Each row has one foot
        // at y = 28.5, sliding back from 21.5 through 18.5 to 13.5 as the body passes over it;
        // changing one row breaks that slide.
        struct Step {
            Vec2 back, front, backHand, frontHand;
            float bob;
        };
        static constexpr Step kRun[] = {
            {{11.0f, 27.0f}, {21.5f, 28.5f}, {19.5f, 21.0f}, {12.5f, 22.0f}, 0.0f},
            {{14.0f, 25.5f}, {18.5f, 28.5f}, {17.5f, 22.5f}, {15.0f, 23.0f}, -1.0f},
            {{19.5f, 26.5f}, {13.5f, 28.5f}, {13.5f, 22.0f}, {20.0f, 21.0f}, -1.0f},
            {{21.5f, 28.5f}, {11.0f, 27.0f}, {12.0f, 22.0f}, {21.0f, 21.0f}, 0.0f},
            {{18.5f, 28.5f}, {14.0f, 25.5f}, {15.0f, 23.0f}, {18.5f, 22.5f}, -1.0f},
            {{13.5f, 28.5f}, {19.5f, 26.5f}, {19.5f, 21.5f}, {14.0f, 22.0f}, -1.0f},
        };
        std::vector<Canvas> f;
        for (const Step& s : kRun) {
            Pose pose;
            pose.body = {1.0f, s.bob};
            pose.backFoot = s.back;
            pose.frontFoot = s.front;
            pose.backHand = s.backHand;
            pose.frontHand = s.frontHand;
            // The trail hangs from the head, which bobs too. At bob 0 it drops 1 and at bob -1 it
            // adds nothing, so the tip travels 2 pixels while the body travels 1.
            pose.trail = {-8.0f, s.bob < 0 ? 0.0f : 1.0f};
            f.push_back(Draw(pose));
        }
        add("run", f, {80, 80, 80, 80, 80, 80}, true);
    }
    {
        Pose rise;
        rise.body = {0, -1};
        rise.backFoot = {13.0f, 28.5f};
        rise.frontFoot = {19.5f, 26.0f};
        rise.backHand = {12.0f, 15.5f};
        rise.frontHand = {21.0f, 14.5f};
        rise.trail = {-5, 5};
        // Copies the rise, so the lifted body carries over and only the limbs and trail change.
        Pose apex = rise;
        apex.backFoot = {13.5f, 26.0f};
        apex.frontFoot = {19.0f, 25.5f};
        apex.backHand = {11.0f, 18.0f};
        apex.frontHand = {22.0f, 17.0f};
        apex.trail = {-6, 3};
        add("jump", {Draw(rise), Draw(apex)}, {120, 120}, false);
    }
    {
        std::vector<Canvas> f;
        for (int i = 0; i < 2; ++i) {
            Pose pose;
            pose.backFoot = {13.0f, i ? 28.0f : 28.5f};
            pose.frontFoot = {19.5f, i ? 28.5f : 27.5f};
            pose.backHand = {11.0f, i ? 13.0f : 14.0f};
            pose.frontHand = {22.0f, i ? 14.0f : 13.0f};
            // Negative y makes the trail stream upward, opposite to the jump, where it hangs
            // below.
            pose.trail = {-4.0f, -6.0f - static_cast<float>(i)};
            pose.eyes = Eyes::Open;
            f.push_back(Draw(pose));
        }
        add("fall", f, {100, 100}, false);
    }
    {
        std::vector<Canvas> f;
        for (int i = 0; i < 2; ++i) {
            // Against a wall on the facing side: hands and a boot pressed on it.
            Pose pose;
            pose.body = {2.0f, 0};
            pose.frontHand = {23.5f, 14.0f + static_cast<float>(i)};
            pose.backHand = {23.0f, 19.5f};
            pose.frontFoot = {25.0f, 27.0f};
            pose.backFoot = {19.0f, 28.5f};
            // The body leans 2 pixels toward the wall, but the boots must stay on it. The front
            // hand ends at 23.5 + 2 = 25.5 and the front foot stays at 25, so both press on about
            // the same column.
            pose.feetFixed = true;
            pose.trail = {-5.0f, -5.0f + static_cast<float>(i)};
            pose.eyes = Eyes::Squint;
            Canvas frame = Draw(pose);
            // Grit scraping off the wall.
            const Color dust = Palette::White();
            // Set on the finished frame so the grit lies over the figure. The three specks move
            // from rows 22, 25 and 29 to 24, 24 and 27.
            frame.Set(27, 22 + i * 2, dust);
            frame.Set(28, 25 - i, dust);
            frame.Set(27, 29 - i * 2, dust);
            f.push_back(frame);
        }
        add("wallslide", f, {120, 120}, false);
    }
    // Four quarter turns of 60 ms make a full spin in 240 ms, and the step from the last frame
    // back to the first is another quarter.
    add("doublejump", {Ball(0), Ball(1), Ball(2), Ball(3)}, {60, 60, 60, 60}, false);
    {
        Pose windup;
        windup.body = {-1, 0};
        windup.frontHand = {12.0f, 14.0f};
        windup.backHand = {19.0f, 21.5f};
        windup.holdingDart = true;
        windup.backFoot = {13.0f, 28.5f};
        windup.frontFoot = {20.0f, 28.5f};
        // Each pose starts as a copy of the one before. Clearing holdingDart on the release
        // therefore also empties the hand in the follow-through, while the body swings from -1 to
        // 1 and back to 0.
        Pose release = windup;
        release.body = {1, 0};
        release.frontHand = {26.0f, 18.0f};
        release.backHand = {12.5f, 22.0f};
        release.holdingDart = false;
        release.trail = {-8, 1};
        Pose follow = release;
        follow.body = {0, 0};
        follow.frontHand = {23.0f, 22.5f};
        follow.trail = {-7, 2};
        Canvas released = Draw(release);
        // Speed lines behind the throwing hand.
        for (int x = 19; x <= 23; x += 2) {
            released.Set(x, 15, Palette::White());
        }
        add("throw", {Draw(windup), released, Draw(follow)}, {70, 90, 120}, true);
    }
    {
        Pose hit;
        hit.body = {-2, 0};
        hit.headDy = 0;
        hit.frontHand = {22.0f, 15.5f};
        hit.backHand = {20.0f, 14.0f};
        hit.frontFoot = {21.0f, 27.5f};
        hit.backFoot = {13.0f, 28.5f};
        hit.trail = {-3, -4};
        hit.eyes = Eyes::Squint;
        Pose recoil = hit;
        recoil.body = {-1, 1};
        recoil.frontHand = {21.0f, 19.0f};
        recoil.backHand = {18.5f, 18.0f};
        recoil.trail = {-5, -2};
        // The second frame is blended toward white after drawing, so the figure flashes as a
        // whole, outlines included.
        add("hurt", {Draw(hit), Draw(recoil).Tinted(Palette::White(), 0.55f)}, {100, 100}, false);
    }
    {
        Pose hit;
        hit.body = {-2, 0};
        hit.frontHand = {22.0f, 14.5f};
        hit.backHand = {20.0f, 13.0f};
        hit.frontFoot = {21.0f, 27.0f};
        hit.trail = {-3, -5};
        hit.eyes = Eyes::Crossed;
        Pose tip = hit;
        tip.body = {-4, 1};
        tip.frontHand = {20.0f, 12.0f};
        tip.backHand = {17.0f, 12.0f};
        tip.frontFoot = {22.0f, 25.5f};
        tip.backFoot = {15.0f, 27.5f};
        // Copied from hit to keep the crossed eyes, but with the body shift reset and the limbs
        // set close to standing, so that the turned drawing lies straight.
        Pose flat = hit;
        flat.body = {0, 0};
        flat.frontHand = {21.0f, 20.0f};
        flat.backHand = {11.0f, 20.0f};
        flat.frontFoot = {19.0f, 28.5f};
        flat.backFoot = {14.0f, 28.5f};
        flat.trail = {-6, 3};
        // Lying on the back: the standing drawing turned a quarter to the left.
        Canvas lying = Draw(flat).Rotated(-1);
        // Turning leaves the figure wherever its side happens to fall, so it is lowered here. This
        // comes before the copy below, so that both lying frames rest at the same height.
        DropToFloor(lying);
        Canvas dizzy = lying;
        // Star centres are given for the lowered picture, so they must be drawn after the drop.
        // Each star is a plus of five pixels; the one at (4, 17) covers columns 3 to 5 and rows 16
        // to 18.
        static constexpr int kStars[][2] = {{4, 17}, {9, 15}, {14, 17}};
        for (const auto& s : kStars) {
            const Color star = Palette::Gold().light;
            dizzy.Set(s[0], s[1], star);
            dizzy.Set(s[0] - 1, s[1], star);
            dizzy.Set(s[0] + 1, s[1], star);
            dizzy.Set(s[0], s[1] - 1, star);
            dizzy.Set(s[0], s[1] + 1, star);
        }
        add("dead", {Draw(hit), Draw(tip), lying, dizzy}, {120, 120, 200, 400}, false);
    }
    {
        Pose crouch;
        crouch.body = {0, 2};
        crouch.backHand = {13.0f, 24.0f};
        crouch.frontHand = {20.0f, 25.0f};
        crouch.eyes = Eyes::Happy;
        // Going from a body shift of 2 to -1 gives a spring of 3 pixels. The happy eyes set on the
        // crouch carry through both copies.
        Pose fist = crouch;
        fist.body = {0, -1};
        fist.frontHand = {22.0f, 5.5f};
        fist.backHand = {12.5f, 22.0f};
        fist.trail = {-6, 4};
        Pose cheer = fist;
        cheer.body = {0, 0};
        cheer.frontHand = {23.0f, 7.0f};
        cheer.backHand = {9.5f, 8.0f};
        // The cheer is drawn again as a separate canvas, so the stars appear in the last frame but
        // not in the one before it.
        Canvas sparkle = Draw(cheer);
        const Color star = Palette::Gold().light;
        for (const auto& s : {std::pair{4, 4}, std::pair{28, 3}}) {
            sparkle.Set(s.first, s.second, star);
            sparkle.Set(s.first - 1, s.second, star);
            sparkle.Set(s.first + 1, s.second, star);
            sparkle.Set(s.first, s.second - 1, star);
            sparkle.Set(s.first, s.second + 1, star);
        }
        add("finish", {Draw(crouch), Draw(fist), Draw(cheer), sparkle}, {120, 160, 200, 200}, true);
    }
    return out;
}

}  // namespace df::artgen

/*
 * Draws the enemies and registers their animations. Each creature has one pose function whose
 * numbers bend the figure, and Paint builds an animation by calling it with a few sets of them;
 * the four armed kinds share one function through PaintGrunt. The figures face right and are drawn
 * from back to front, and a hurt pose is blended towards white as a whole. Names and AnimationsOf
 * list by hand what Paint registers, so a new enemy or animation has to be entered in both places.
 */
#include "EnemyPainter.h"

#include <cmath>

#include "Painter.h"
#include "Palette.h"

namespace df::artgen {
namespace {

// The pose functions use absolute coordinates, centred on x 16 for the small canvas and x 48 for
// the boss, so a change of size means redrawing the figures.
constexpr int kS = EnemyPainter::kSmall;
constexpr int kB = EnemyPainter::kBoss;
constexpr float kHurtTint = 0.5f;
const Pivot kFeet{0.5f, 0.0f};
const Pivot kCentre{0.5f, 0.5f};

// Like the ramps below, this is derived from one mid colour and the ink outline, and built anew at
// each call.
Ramp Chestnut() {
    return Ramp::From(Color::Rgb(0xB0643A), Palette::Ink());
}
Ramp Bat() {
    return Ramp::From(Color::Rgb(0x8A4CC0), Palette::Ink());
}
Ramp Shell() {
    return Ramp::From(Color::Rgb(0xF08A3A), Palette::Ink());
}
Ramp SnailSkin() {
    return Ramp::From(Color::Rgb(0xC8D86A), Palette::Ink());
}
Ramp Goo() {
    return Ramp::From(Color::Rgb(0x5CD070), Palette::Ink());
}
Ramp Rock() {
    return Ramp::From(Color::Rgb(0x8C8498), Palette::Ink());
}
Ramp Slate() {
    return Ramp::From(Color::Rgb(0x5A7CA8), Palette::Ink());
}
Ramp Moss() {
    return Ramp::From(Color::Rgb(0x6C9A3A), Palette::Ink());
}
Ramp Soot() {
    return Ramp::From(Color::Rgb(0x3C3A48), Palette::Ink());
}
Ramp Plum() {
    return Ramp::From(Color::Rgb(0xA04A8C), Palette::Ink());
}
Ramp Feet() {
    return Ramp::From(Color::Rgb(0x4A3440), Palette::Ink());
}

// How an eye looks; the order matches EnemyPainter's moods.
enum class Look { Calm, Angry, Hurt, Dead };

// Big cartoon eyes: white with a pupil looking ahead; the mood sets brows and lids.
void Eye(Canvas& c, Vec2 at, float r, Look look) {
    Painter p(c);
    const Color ink = Palette::Ink();
    // A dead eye is a cross of 3 by 3 pixels. It ignores r and has no white, hence the early
    // return.
    if (look == Look::Dead) {
        for (int i = -1; i <= 1; ++i) {
            c.Set(static_cast<int>(at.x) + i, static_cast<int>(at.y) + i, ink);
            c.Set(static_cast<int>(at.x) + i, static_cast<int>(at.y) - i, ink);
        }
        return;
    }
    Shape white(c.Width(), c.Height());
    white.Ellipse(at.x, at.y, r, r * 1.15f);
    p.Outline(white, ink);
    p.Fill(white, Palette::White());
    if (look == Look::Hurt) {  // squeezed shut
        p.Line({at.x - r, at.y}, {at.x + r, at.y}, ink);
        return;
    }
    Shape pupil(c.Width(), c.Height());
    // The pupil is moved right by about a third of r, which is what makes the figures look to the
    // right.
    pupil.Ellipse(at.x + r * 0.35f, at.y + 0.3f, r * 0.5f, r * 0.65f);
    p.Fill(pupil, ink);
    if (look == Look::Angry) {  // brow slanting down to the front
        // With r 2.4 the brow falls from 3.9 above the eye's centre at the back to about 2 above
        // it at the front.
        p.Line({at.x - r, at.y - r - 1.5f}, {at.x + r, at.y - r * 0.4f - 1.0f}, ink);
    }
}

}  // namespace

std::vector<std::string> EnemyPainter::Names() {
    return {"walker", "flyer", "snail", "slime", "shooter", "thrower", "bomber", "caller", "boss"};
}

std::vector<std::string> EnemyPainter::AnimationsOf(const std::string& enemy) {
    // Lists the enemies that have an attack. Any other string, even an unknown name, gets the four
    // common animations.
    if (enemy == "boss" || enemy == "shooter" || enemy == "thrower" || enemy == "bomber" ||
        enemy == "caller") {
        return {"idle", "walk", "attack", "hurt", "dead"};
    }
    return {"idle", "walk", "hurt", "dead"};
}

// bob lifts the body while the feet stay put, step moves the feet apart or together, and squash
// flattens and widens the body.
Canvas EnemyPainter::Walker(float bob, float step, Mood mood, float squash) const {
    // A grumpy chestnut on stubby feet.
    Canvas c(kS, kS);
    Painter p(c);
    const float h = 10.5f * (1.0f - squash);
    const float w = 11.5f * (1.0f + squash * 0.6f);
    // The centre is worked out from h, so a squashed body sinks to the ground and doesn't shrink
    // in mid-air. Squash 0 gives h 10.5 and cy 18.5; squash 0.6 gives h 4.2 and cy 24.8.
    const float cy = 29.0f - h - bob;
    for (int side = 0; side < 2; ++side) {
        // The feet move in opposite directions: step 2 puts them at x 9 and 23, step -2 at 13 and
        // 19. Side 0 is painted first and dimmed, so it reads as the far foot.
        const float fx = 16.0f + (side ? 5.0f : -5.0f) + (side ? step : -step);
        Shape foot(kS, kS);
        foot.RoundRect(fx - 3.5f, 27, 7, 4, 1.5f);
        p.Part(foot, side ? Feet() : Feet().Dimmed(), 1.0f);
    }
    Shape body(kS, kS);
    body.Ellipse(16, cy + h * 0.15f, w, h);
    // The pointed tip joins the mask before the outline is drawn, so no line separates it from the
    // body.
    body.Polygon({{12, cy - h + 2}, {16, cy - h - 4}, {20, cy - h + 2}});
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {16, cy}, w, Chestnut());
    // A paler cap on top, like a nut's.
    Shape cap(kS, kS);
    cap.Ellipse(16, cy - h * 0.55f, w * 0.8f, h * 0.45f);
    cap.Intersect(body);
    p.Dither(cap, Chestnut().light, 0.5f);
    // A body flattened this far has no room for the eyes, so the last two death frames, at 0.6 and
    // 0.75, go without a face.
    if (squash < 0.5f) {
        // The cast goes by position: reordering Look or Mood alone would compile and give the
        // wrong eyes.
        const Look m = static_cast<Look>(mood);
        Eye(c, {17.5f, cy + 1}, 2.4f, m);
        Eye(c, {23.0f, cy + 1}, 2.4f, m);
        if (mood != Mood::Dead) {
            c.Set(20, static_cast<int>(cy + 5), Palette::White());
            c.Set(23, static_cast<int>(cy + 5), Palette::White());
        }
    }
    return mood == Mood::Hurt ? c.Tinted(Palette::White(), kHurtTint) : c;
}

Canvas EnemyPainter::Flyer(float flap, float bob, Mood mood, bool upsideDown) const {
    // A round bat; flap runs from -1 (wings down) to 1 (wings up).
    Canvas c(kS, kS);
    Painter p(c);
    // A positive bob moves the bat down, the opposite of the walker's.
    const Vec2 centre{16, 15 + bob};
    const Ramp wing = Bat().Dimmed();
    for (int side = -1; side <= 1; side += 2) {
        // Flap 1 puts the wing tips 9 pixels above the centre and flap -0.8 about 7 below it. The
        // inner edge of the wing moves the same way by up to 2 pixels, so the wing bends at the
        // body.
        const float tipY = centre.y - 9.0f * flap;
        Shape w(kS, kS);
        w.Polygon({{centre.x + static_cast<float>(side) * 3.0f, centre.y - 2},
                   {centre.x + static_cast<float>(side) * 13.5f, tipY},
                   {centre.x + static_cast<float>(side) * 12.0f, tipY + 5},
                   {centre.x + static_cast<float>(side) * 9.0f, centre.y + 2 - 2 * flap},
                   {centre.x + static_cast<float>(side) * 6.0f, centre.y + 4}});
        // The wings are painted before the body, which hides their roots.
        p.Part(w, wing, 1.5f);
    }
    Shape body(kS, kS);
    body.Circle(centre.x, centre.y, 7);
    body.Polygon({{centre.x - 5, centre.y - 4},
                  {centre.x - 4, centre.y - 10},
                  {centre.x - 1, centre.y - 6}});
    body.Polygon({{centre.x + 5, centre.y - 4},
                  {centre.x + 4, centre.y - 10},
                  {centre.x + 1, centre.y - 6}});
    p.Outline(body, Palette::Ink());
    p.Sphere(body, centre, 7, Bat());
    const Look m = static_cast<Look>(mood);
    Eye(c, {centre.x + 0.5f, centre.y - 1}, 2.0f, m);
    Eye(c, {centre.x + 4.5f, centre.y - 1}, 2.0f, m);
    c.Set(static_cast<int>(centre.x + 2), static_cast<int>(centre.y + 4), Palette::White());
    Canvas out = upsideDown ? c.FlippedY() : c;
    return mood == Mood::Hurt ? out.Tinted(Palette::White(), kHurtTint) : out;
}

Canvas EnemyPainter::Snail(float stretch, Mood mood, bool hidden, bool flipped) const {
    Canvas c(kS, kS);
    Painter p(c);
    // A hidden snail is just its shell, so its mood shows through the hurt tint alone.
    if (!hidden) {
        Shape foot(kS, kS);
        // stretch lengthens the foot at both ends, from x 6 to 28 at rest and from x 4 to 30 at 2.
        // The neck, stalks and eyes move forward with it while the shell stays in place.
        foot.RoundRect(6 - stretch, 24, 22 + stretch * 2, 7, 3);
        foot.Capsule({24 + stretch, 26}, {26 + stretch, 17}, 4.5f);
        p.Part(foot, SnailSkin(), 1.5f);
        for (int side = 0; side < 2; ++side) {
            const Vec2 tip{26.5f + stretch + static_cast<float>(side) * 3.0f,
                           11.0f + static_cast<float>(side)};
            Shape stalk(kS, kS);
            stalk.Capsule({25 + stretch + static_cast<float>(side), 17}, tip, 1.5f);
            p.Part(stalk, SnailSkin(), 1.0f);
            Eye(c, tip, 1.6f, static_cast<Look>(mood));
        }
    }
    const Vec2 centre{14, 18};
    Shape shell(kS, kS);
    shell.Circle(centre.x, centre.y, 9);
    p.Outline(shell, Palette::Ink());
    p.Sphere(shell, centre, 9, Shell());
    // The spiral, wound from the middle out.
    Vec2 prev = centre;
    // The radius grows with the angle up to about 7, inside the shell's 9, over some 1.7 turns.
    // The step of 0.25 is exact in binary, so the loop makes exactly 44 steps.
    for (float a = 0; a < 11.0f; a += 0.25f) {
        const float r = 0.65f * a;
        const Vec2 next{centre.x + std::cos(a) * r, centre.y + std::sin(a) * r};
        p.Line(prev, next, Shell().dark);
        prev = next;
    }
    Canvas out = flipped ? c.FlippedY().Shifted(0, -2) : c;
    return mood == Mood::Hurt ? out.Tinted(Palette::White(), kHurtTint) : out;
}

Canvas EnemyPainter::Slime(float squash, float lift, Mood mood) const {
    Canvas c(kS, kS);
    Painter p(c);
    // A negative squash stretches the slime: -0.3 gives w 9.35 and h 10.62 against 11 and 9 at
    // rest.
    const float w = 11.0f * (1.0f + squash * 0.5f);
    const float h = 9.0f * (1.0f - squash * 0.6f);
    const float bottom = 31.0f - lift;
    Shape blob(kS, kS);
    // The rectangle squares off the lower half of the ellipse, so the slime is a dome with a broad
    // foot, 2h tall: y 13 to 31 at rest.
    blob.Ellipse(16, bottom - h, w, h).Rect(16 - w, bottom - h, w * 2, h);
    blob.RoundRect(16 - w, bottom - h, w * 2, h, std::min(3.0f, h));
    p.Outline(blob, Goo().dark);
    p.Sphere(blob, {16, bottom - h}, w, Goo());
    c.Set(static_cast<int>(16 - w * 0.5f), static_cast<int>(bottom - h * 1.5f), Palette::White());
    c.Set(static_cast<int>(16 - w * 0.5f) + 1, static_cast<int>(bottom - h * 1.5f),
          Palette::White());
    // h falls to 4 at a squash of about 0.93, so a slime at 0.8 still has eyes and the last death
    // frame, at 0.95, has none.
    if (h > 4.0f) {
        const Look m = static_cast<Look>(mood);
        Eye(c, {18.0f, bottom - h - 0.5f}, 2.0f, m);
        Eye(c, {23.0f, bottom - h - 0.5f}, 2.0f, m);
    }
    return mood == Mood::Hurt ? c.Tinted(Palette::White(), kHurtTint) : c;
}

Canvas EnemyPainter::Boss(float bob, float step, float armRaise, Mood mood, float crumble) const {
    // A rock golem: a boulder body, a small head, great fists and glowing eyes.
    Canvas c(kB, kB);
    Painter p(c);
    const Ramp rock = Rock();
    // crumble runs from 0, whole, towards 1, collapsed, and lowers the body by up to 30 pixels.
    // Like the bat's, a positive bob also moves the body down.
    const float sink = crumble * 30.0f;
    const float by = 50.0f + bob + sink;
    for (int side = 0; side < 2; ++side) {
        const float fx = 48.0f + (side ? 12.0f : -12.0f) + (side ? step : -step);
        Shape leg(kB, kB);
        // The top of the leg drops by as much as its height shrinks, so the foot stays at y 96
        // however far the boss has sunk.
        leg.RoundRect(fx - 8, 72 + sink * 0.3f, 16, 24 - sink * 0.3f, 5);
        p.Part(leg, side ? rock : rock.Dimmed(), 3.0f);
    }
    // The back fist rises 20 pixels at full raise and the front one 40. A negative raise drives
    // them down: in the attack the front fist goes from y 21 at the top of the swing to y 79 at
    // the blow.
    const Vec2 backFist{24.0f, by + 18 - armRaise * 20};
    Shape backArm(kB, kB);
    backArm.Capsule({34, by - 6}, backFist, 12);
    p.Part(backArm, rock.Dimmed(), 3.0f);
    Shape body(kB, kB);
    body.Ellipse(48, by, 24, 22 - crumble * 6);
    p.Outline(body, Palette::Ink());
    p.Sphere(body, {46, by - 4}, 26, rock);
    // Mossy cracks and a glowing core.
    p.Line({36, by - 12}, {42, by - 4}, rock.dark);
    p.Line({42, by - 4}, {40, by + 6}, rock.dark);
    p.Line({58, by + 2}, {64, by + 10}, rock.dark);
    Shape core(kB, kB);
    core.Circle(50, by + 4, 4.5f);
    p.Outline(core, Palette::Ink());
    p.Fill(core, mood == Mood::Dead ? rock.shade : Palette::Gold().base);
    Shape head(kB, kB);
    // The head drops 40 pixels at full crumble against the body's 30, so it sinks into the
    // shoulders as the golem falls apart.
    head.RoundRect(46, by - 36 + crumble * 10, 24, 18, 6);
    p.Part(head, rock, 3.0f);
    const float eyeY = by - 29 + crumble * 10;
    for (float ex : {57.0f, 65.0f}) {
        Shape eye(kB, kB);
        // The boss has slits and not the round eyes of the others: half as high when hurt, and ink
        // when dead, when the core also loses its glow.
        eye.Rect(ex - 2.5f, eyeY, 5, mood == Mood::Hurt ? 1.5f : 3.0f);
        p.Fill(eye, mood == Mood::Dead ? Palette::Ink() : Color::Rgb(0xFF8A22));
    }
    if (mood == Mood::Angry) {
        p.Line({53, eyeY - 3}, {60, eyeY - 1}, Palette::Ink());
        p.Line({62, eyeY - 1}, {69, eyeY - 3}, Palette::Ink());
    }
    const Vec2 frontFist{76.0f, by + 14 - armRaise * 40};
    Shape frontArm(kB, kB);
    frontArm.Capsule({62, by - 6}, frontFist, 12);
    frontArm.Circle(frontFist.x, frontFist.y, 9);
    // The front arm comes last so that it passes in front of the body and the head.
    p.Part(frontArm, rock, 3.0f);
    Canvas out = mood == Mood::Hurt ? c.Tinted(Palette::White(), kHurtTint) : c;
    if (crumble > 0.0f) {
        // Rubble scattering about the feet.
        Painter rubble(out);
        // The cast rounds down, so crumble 0.1 gives no stones, 0.35 two, 0.6 four and 0.85 six.
        for (int i = 0; i < static_cast<int>(crumble * 8); ++i) {
            Shape stone(kB, kB);
            stone.Circle(14.0f + static_cast<float>(i) * 10.0f,
                         90.0f - static_cast<float>(i % 3) * 2.0f,
                         3.0f + static_cast<float>(i % 2));
            rubble.Part(stone, rock, 1.5f);
        }
    }
    return out;
}

Canvas EnemyPainter::ArmedGrunt(Grunt kind, float bob, float step, Mood mood, float squash,
                                float action) const {
    // The walker's body plan in another colour, with what it fights with; `action` runs
    // from 0 (at rest) to 1 (the moment of the attack).
    static const Ramp kBody[] = {Slate(), Moss(), Soot(), Plum()};
    const Ramp body = kBody[static_cast<int>(kind)];
    Canvas c(kS, kS);
    Painter p(c);
    const float h = 10.0f * (1.0f - squash);
    const float w = 11.0f * (1.0f + squash * 0.6f);
    const float cy = 29.0f - h - bob;
    for (int side = 0; side < 2; ++side) {
        const float fx = 16.0f + (side ? 5.0f : -5.0f) + (side ? step : -step);
        Shape foot(kS, kS);
        foot.RoundRect(fx - 3.5f, 27, 7, 4, 1.5f);
        p.Part(foot, side ? Feet() : Feet().Dimmed(), 1.0f);
    }
    Shape shape(kS, kS);
    if (kind == Grunt::Bomber) {
        // At rest cy is 19 and w is 11, so the ball spans y 9 to 31 and touches the ground.
        shape.Circle(16, cy + 1, w);  // a walking bomb
    } else {
        shape.Ellipse(16, cy + h * 0.15f, w, h);
    }
    p.Outline(shape, Palette::Ink());
    p.Sphere(shape, {15, cy - 1}, w, body);
    const bool alive = mood != Mood::Dead;
    // The gear is drawn between body and eyes. There is no default case, so a kind not handled
    // here would carry nothing.
    switch (kind) {
        case Grunt::Shooter: {
            // A blowpipe held level, pulled back a little as it fires.
            Shape pipe(kS, kS);
            pipe.RoundRect(20 - action * 2, cy + 2, 11, 3, 1);
            p.Part(pipe, Palette::Wood(), 1.0f);
            break;
        }
        case Grunt::Thrower: {
            // A rock lifted overhead, then flung forward.
            const Vec2 rock{16 + action * 8, cy - h - 3 + action * 4};
            Shape stone(kS, kS);
            stone.Circle(rock.x, rock.y, 3.5f);
            p.Outline(stone, Palette::Ink());
            p.Sphere(stone, rock, 3.5f, Rock());
            break;
        }
        case Grunt::Bomber: {
            // The fuse, lit brighter as it gets ready to blow.
            p.Line({16, cy - w}, {19, cy - w - 4}, Palette::Wood().dark);
            if (alive) {
                Shape spark(kS, kS);
                // The spark grows from radius 1.5 to 3. Of the attack's actions 0.3, 1 and 0.5,
                // just the middle one is above 0.5 and turns it white. A dead bomber has a fuse
                // but no spark.
                spark.Circle(19.5f, cy - w - 4.5f, 1.5f + action * 1.5f);
                p.Fill(spark, action > 0.5f ? Palette::White() : Palette::Gold().base);
            }
            break;
        }
        case Grunt::Caller: {
            // A horn raised to the mouth to call the others.
            Shape horn(kS, kS);
            // The upper corner of the bell rises by 5 and the other three by 3, so the opening
            // grows from 7 to 9 pixels as the horn goes up.
            horn.Polygon({{21, cy + 2 - action * 3},
                          {30, cy - 2 - action * 5},
                          {30, cy + 5 - action * 3},
                          {21, cy + 4 - action * 3}});
            p.Part(horn, Palette::Gold(), 1.0f);
            break;
        }
    }
    if (squash < 0.5f) {
        const Look m = static_cast<Look>(mood);
        Eye(c, {16.5f, cy}, 2.3f, m);
        Eye(c, {21.5f, cy}, 2.3f, m);
    }
    return mood == Mood::Hurt ? c.Tinted(Palette::White(), kHurtTint) : c;
}

void EnemyPainter::PaintGrunt(SheetBuilder& sheet, const std::string& name, Grunt kind) const {
    sheet.AddAnimation(
        name + " idle",
        {ArmedGrunt(kind, 0, 0, Mood::Calm, 0, 0), ArmedGrunt(kind, 1, 0, Mood::Calm, 0.05f, 0)},
        kFeet, 300);
    // The feet go apart, level, together and level again, and the body is up in the level frames,
    // so the cycle joins up when repeated.
    sheet.AddAnimation(
        name + " walk",
        {ArmedGrunt(kind, 0, 2, Mood::Angry, 0, 0), ArmedGrunt(kind, 1, 0, Mood::Angry, 0, 0),
         ArmedGrunt(kind, 0, -2, Mood::Angry, 0, 0), ArmedGrunt(kind, 1, 0, Mood::Angry, 0, 0)},
        kFeet, 120);
    // action goes 0.3, 1, 0.5: wind up, strike, recover. The list at the end holds one number per
    // frame and must be as long as the frame list.
    sheet.AddAnimation(
        name + " attack",
        {ArmedGrunt(kind, 0, 0, Mood::Angry, 0.05f, 0.3f),
         ArmedGrunt(kind, 1, 0, Mood::Angry, 0, 1), ArmedGrunt(kind, 0, 0, Mood::Angry, 0, 0.5f)},
        kFeet, {120, 160, 120});
    sheet.AddAnimation(
        name + " hurt",
        {ArmedGrunt(kind, 0, 0, Mood::Hurt, 0.2f, 0), ArmedGrunt(kind, 0, 0, Mood::Angry, 0.1f, 0)},
        kFeet, 90);
    // squash grows from frame to frame, so the body settles to the ground.
    sheet.AddAnimation(
        name + " dead",
        {ArmedGrunt(kind, 0, 0, Mood::Dead, 0.35f, 0), ArmedGrunt(kind, 0, 0, Mood::Dead, 0.6f, 0),
         ArmedGrunt(kind, 0, 0, Mood::Dead, 0.75f, 0)},
        kFeet, 120);
}

void EnemyPainter::Paint(SheetBuilder& sheet) const {
    sheet.AddAnimation("walker idle",
                       {Walker(0, 0, Mood::Calm, 0), Walker(1, 0, Mood::Calm, 0.05f)}, kFeet, 300);
    sheet.AddAnimation("walker walk",
                       {Walker(0, 2, Mood::Angry, 0), Walker(1, 0, Mood::Angry, 0),
                        Walker(0, -2, Mood::Angry, 0), Walker(1, 0, Mood::Angry, 0)},
                       kFeet, 120);
    sheet.AddAnimation("walker hurt",
                       {Walker(0, 0, Mood::Hurt, 0.2f), Walker(0, 0, Mood::Angry, 0.1f)}, kFeet,
                       90);
    sheet.AddAnimation("walker dead",
                       {Walker(0, 0, Mood::Dead, 0.35f), Walker(0, 0, Mood::Dead, 0.6f),
                        Walker(0, 0, Mood::Dead, 0.75f)},
                       kFeet, 120);

    // The flyer is anchored at its centre, unlike the others, which stand on their feet.
    sheet.AddAnimation("flyer idle",
                       {Flyer(1, 0, Mood::Calm, false), Flyer(-0.6f, 1, Mood::Calm, false)},
                       kCentre, 150);
    sheet.AddAnimation("flyer walk",
                       {Flyer(1, 0, Mood::Angry, false), Flyer(0.2f, 1, Mood::Angry, false),
                        Flyer(-0.8f, 2, Mood::Angry, false), Flyer(0.2f, 1, Mood::Angry, false)},
                       kCentre, 80);
    sheet.AddAnimation("flyer hurt",
                       {Flyer(0.5f, 0, Mood::Hurt, false), Flyer(0.5f, 0, Mood::Angry, false)},
                       kCentre, 90);
    sheet.AddAnimation("flyer dead",
                       {Flyer(0.6f, 0, Mood::Dead, false), Flyer(0.8f, 2, Mood::Dead, true),
                        Flyer(1.0f, 4, Mood::Dead, true)},
                       kCentre, 120);

    sheet.AddAnimation("snail idle",
                       {Snail(0, Mood::Calm, false, false), Snail(0.5f, Mood::Calm, false, false)},
                       kFeet, 400);
    sheet.AddAnimation("snail walk",
                       {Snail(0, Mood::Calm, false, false), Snail(1, Mood::Calm, false, false),
                        Snail(2, Mood::Calm, false, false), Snail(1, Mood::Calm, false, false)},
                       kFeet, 160);
    // The snail is inside its shell in both frames, so what changes between them is the tint.
    sheet.AddAnimation("snail hurt",
                       {Snail(0, Mood::Hurt, true, false), Snail(0, Mood::Calm, true, false)},
                       kFeet, 120);
    // The extra Shifted in the last frame cancels the shift that the flipped pose applies, so the
    // shell moves once more after turning over.
    sheet.AddAnimation("snail dead",
                       {Snail(0, Mood::Dead, true, false), Snail(0, Mood::Dead, true, true),
                        Snail(0, Mood::Dead, true, true).Shifted(0, 2)},
                       kFeet, 140);

    sheet.AddAnimation("slime idle", {Slime(0, 0, Mood::Calm), Slime(0.2f, 0, Mood::Calm)}, kFeet,
                       250);
    // A hop: squashed on the ground, stretched at lift 3, nearly round at lift 6, then squashed
    // again on landing.
    sheet.AddAnimation("slime walk",
                       {Slime(0.35f, 0, Mood::Angry), Slime(-0.3f, 3, Mood::Angry),
                        Slime(-0.1f, 6, Mood::Angry), Slime(0.25f, 0, Mood::Angry)},
                       kFeet, 110);
    sheet.AddAnimation("slime hurt", {Slime(0.5f, 0, Mood::Hurt), Slime(0.3f, 0, Mood::Angry)},
                       kFeet, 90);
    sheet.AddAnimation(
        "slime dead",
        {Slime(0.6f, 0, Mood::Dead), Slime(0.8f, 0, Mood::Dead), Slime(0.95f, 0, Mood::Dead)},
        kFeet, 120);

    // These strings become the prefixes of the animation names and must match the entries in
    // Names.
    PaintGrunt(sheet, "shooter", Grunt::Shooter);
    PaintGrunt(sheet, "thrower", Grunt::Thrower);
    PaintGrunt(sheet, "bomber", Grunt::Bomber);
    PaintGrunt(sheet, "caller", Grunt::Caller);

    sheet.AddAnimation(
        "boss idle", {Boss(0, 0, 0, Mood::Calm, 0), Boss(2, 0, 0.05f, Mood::Calm, 0)}, kFeet, 300);
    sheet.AddAnimation("boss walk",
                       {Boss(0, 4, 0, Mood::Angry, 0), Boss(2, 0, 0, Mood::Angry, 0),
                        Boss(0, -4, 0, Mood::Angry, 0), Boss(2, 0, 0, Mood::Angry, 0)},
                       kFeet, 160);
    // The raise goes 0.6, 1, then -0.3 for the blow, while bob moves the body up first and then
    // down to add weight.
    sheet.AddAnimation("boss attack",
                       {Boss(-2, 0, 0.6f, Mood::Angry, 0), Boss(-3, 0, 1.0f, Mood::Angry, 0),
                        Boss(3, 0, -0.3f, Mood::Angry, 0)},
                       kFeet, {160, 220, 180});
    sheet.AddAnimation("boss hurt",
                       {Boss(1, 0, 0.2f, Mood::Hurt, 0), Boss(0, 0, 0.1f, Mood::Angry, 0)}, kFeet,
                       100);
    // crumble climbs from 0.1 to 0.85. The arms are lowered after the first frame, and the rubble
    // appears from the second.
    sheet.AddAnimation("boss dead",
                       {Boss(0, 0, 0.2f, Mood::Dead, 0.1f), Boss(0, 0, 0, Mood::Dead, 0.35f),
                        Boss(0, 0, 0, Mood::Dead, 0.6f), Boss(0, 0, 0, Mood::Dead, 0.85f)},
                       kFeet, 180);
}

}  // namespace df::artgen

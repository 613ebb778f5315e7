/*
 * Draws the frames of nine patrolling enemies and files them in a sheet as named animations. Paint
 * drives everything: five soldier kinds share one parametric figure through PaintSoldier, and the
 * beetle, hedgehog, bird and snail have a pose method each. A pose method builds its creature back
 * to front from shapes, adds the eyes where they show, and passes the canvas through Finish for
 * the hurt flash. The four animals are drawn facing right and mirrored as the last step. Names and
 * AnimationsOf repeat the strings used in Paint, so they must change together.
 */
#include "PatrolEnemyPainter.h"

#include "Painter.h"
#include "Palette.h"

namespace df::artgen {
namespace {

constexpr int kS = PatrolEnemyPainter::kSize;
constexpr float kHurtTint = 0.5f;
// Ground enemies are anchored at the feet, so squashing keeps them on the floor. Only the bird
// uses the centre.
const Pivot kFeet{0.5f, 0.0f};
const Pivot kCentre{0.5f, 0.5f};

Ramp Tone(std::uint32_t hex) {
    // Derives the whole ramp from a single colour, with the shared ink as its outline.
    return Ramp::From(Color::Rgb(hex), Palette::Ink());
}

// A round eye looking ahead (to the right); shut when hurt, crossed out when dead.
void Eye(Canvas& c, Vec2 at, float r, bool angry, bool hurt, bool dead) {
    Painter p(c);
    const Color ink = Palette::Ink();
    // Comes first and returns, so a dead eye is just the cross, with no white or pupil under it.
    if (dead) {
        p.Line({at.x - r, at.y - r}, {at.x + r, at.y + r}, ink);
        p.Line({at.x - r, at.y + r}, {at.x + r, at.y - r}, ink);
        return;
    }
    Shape white(c.Width(), c.Height());
    white.Circle(at.x, at.y, r);
    p.Outline(white, ink);
    p.Fill(white, Palette::White());
    // The white is already down, so the line reads as a closed lid. Returning here also keeps the
    // pupil and the brow off a hurt eye.
    if (hurt) {
        p.Line({at.x - r, at.y}, {at.x + r, at.y}, ink);
        return;
    }
    Shape pupil(c.Width(), c.Height());
    // Shifted forward but kept within the white: with r at 1.8 the pupil reaches 1.62 to the right
    // of the centre.
    pupil.Circle(at.x + r * 0.4f, at.y + 0.3f, r * 0.5f);
    p.Fill(pupil, ink);
    if (angry) {
        // A brow that drops towards the front: with r at 1.8 it runs from 2.8 above the eye's
        // centre down to 1.54 above it.
        p.Line({at.x - r, at.y - r - 1}, {at.x + r, at.y - r * 0.3f - 1}, ink);
    }
}

// Must come after all parts are drawn, since it tints the finished picture, outlines included,
// halfway to white.
Canvas Finish(const Canvas& c, bool hurt) {
    return hurt ? c.Tinted(Palette::White(), kHurtTint) : c;
}

}  // namespace

// Each name is the first word of that enemy's animation names in the sheet, as in "brute idle",
// and the order follows Paint.
std::vector<std::string> PatrolEnemyPainter::Names() {
    return {"brute",  "gunner",   "grenadier", "cannoneer", "summoner",
            "beetle", "hedgehog", "bird",      "shellsnail"};
}

// Lists the second words of the sheet's animation names. An animation added to Paint or dropped
// from it needs the same change here.
std::vector<std::string> PatrolEnemyPainter::AnimationsOf(const std::string& enemy) {
    if (enemy == "hedgehog") {
        return {"idle", "walk", "hurt", "dead"};
    }
    if (enemy == "bird") {
        return {"idle", "hurt", "dead"};
    }
    if (enemy == "shellsnail") {
        return {"idle", "walk", "hide", "shake", "dead"};
    }
    // Covers the five soldiers and the beetle. An unknown name also ends up here and gets the full
    // list.
    return {"idle", "walk", "attack", "hurt", "dead"};
}

Canvas PatrolEnemyPainter::Soldier(Weapon weapon, float bob, float step, Mood mood, float squash,
                                   float action) const {
    // A stout goblin in a round helmet; the weapon says which kind it is. `action` runs from
    // 0 (at rest) to 1 (the blow, the shot, the throw or the call).
    static const std::uint32_t kCoat[] = {0xB04A3A, 0x3A7C9A, 0x7C9A3A, 0x6A5A8C, 0x9A3A8C};
    // The enum value indexes the table, so the colours must follow the order of Weapon, and a new
    // weapon needs a new entry.
    const Ramp coat = Tone(kCoat[static_cast<int>(weapon)]);
    const Ramp skin = Tone(0x8CC060);
    Canvas c(kS, kS);
    Painter p(c);
    // Half the figure's height, from which the other parts are placed. Unsquashed, h is 9 and top
    // is 12; at a squash of 0.75, h is 2.25 and top 25.5, so the figure sinks towards y = 30. A
    // positive bob lifts it, while the boots stay on the ground.
    const float h = 9.0f * (1.0f - squash);
    const float top = 30.0f - 2 * h - bob;
    for (int side = 0; side < 2; ++side) {
        // The boots move in opposite directions: a step of 2 puts them at 10 and 22 instead of 12
        // and 20, and a step of -2 brings them together at 14 and 18.
        const float fx = 16.0f + (side ? 4.0f : -4.0f) + (side ? step : -step);
        Shape boot(kS, kS);
        boot.RoundRect(fx - 3, 27, 6, 4, 1.5f);
        p.Part(boot, Tone(0x4A3440), 1.0f);
    }
    Shape body(kS, kS);
    body.RoundRect(9, top + h * 0.9f, 14, h * 1.2f, 3);
    p.Part(body, coat);
    Shape head(kS, kS);
    head.Ellipse(16, top + h * 0.6f, 7, h * 0.6f + 1);
    p.Part(head, skin);
    Shape helmet(kS, kS);
    helmet.Ellipse(16, top + 1, 8, 4.5f);
    // Clears the lower half of the ellipse, leaving a dome with a flat rim above the face.
    helmet.Rect(8, top + 1, 16, 5, false);
    p.Part(helmet, Palette::Silver(), 1.0f);
    const float armY = top + h * 1.3f;
    switch (weapon) {
        case Weapon::Club: {
            // Raised behind the head, then brought down in front.
            const Vec2 grip{22, armY};
            // The grip stays put while the tip travels from straight above it at action 0 to level
            // with it, 8 pixels ahead, at action 1.
            const Vec2 tip = Vec2{22 + 8 * action, armY - 10 + 10 * action};
            Shape club(kS, kS);
            club.Capsule(grip, tip, 3.5f);
            p.Part(club, Palette::Wood(), 1.0f);
            break;
        }
        case Weapon::Musket: {
            Shape gun(kS, kS);
            // The recoil pulls the gun back by up to 2 pixels, which leaves its muzzle at x = 29,
            // right behind the flash at 30.
            gun.RoundRect(18 - action * 2, armY - 1, 13, 3, 1);
            p.Part(gun, Palette::Wood(), 1.0f);
            // Of the attack's actions 0.2, 1 and 0.5, only the middle one passes, so the flash
            // lasts a single frame.
            if (action > 0.8f) {
                Shape flash(kS, kS);
                flash.Circle(30, armY, 2);
                p.Fill(flash, Palette::Gold().light);
            }
            break;
        }
        case Weapon::Bomb: {
            const Vec2 at{20 + action * 8, armY - 6 + action * 2};
            Shape bomb(kS, kS);
            bomb.Circle(at.x, at.y, 3.5f);
            p.Outline(bomb, Palette::Ink());
            // Outline and Sphere instead of Part, to get round shading with a highlight. The pixel
            // after it is the spark, set just above the bomb's top edge.
            p.Sphere(bomb, at, 3.5f, Tone(0x3C3A48));
            p.Pixel(static_cast<int>(at.x) + 1, static_cast<int>(at.y) - 4, Palette::Gold().light);
            break;
        }
        case Weapon::Mortar: {
            // A short tube on its shoulder, kicking up as it fires.
            Shape tube(kS, kS);
            // The front end rises twice as far as the rear one, so the tube tips upwards as well
            // as lifting.
            tube.Capsule({12, armY - 4 - action}, {22, armY - 9 - action * 2}, 4);
            p.Part(tube, Palette::Silver().Dimmed(), 1.0f);
            break;
        }
        case Weapon::Staff: {
            Shape staff(kS, kS);
            // The foot of the staff stays at y = 30 while its top follows the head, so it shortens
            // as the figure collapses.
            staff.Capsule({23, 30}, {23, top - 2}, 2);
            p.Part(staff, Palette::Wood(), 1.0f);
            Shape orb(kS, kS);
            orb.Circle(23, top - 3, 2.5f + action * 1.5f);
            // The test is strict, so the attack's last frame, at exactly 0.5, is purple again and
            // only the full call glows white.
            p.Fill(orb, action > 0.5f ? Palette::White() : Palette::Purple().light);
            break;
        }
    }
    // A flattened head has no room for eyes. In the death animation only the first frame, at 0.3,
    // shows the crosses; 0.55 and 0.75 show none.
    if (squash < 0.5f) {
        const bool angry = mood == Mood::Angry;
        Eye(c, {17.5f, top + h * 0.6f}, 1.8f, angry, mood == Mood::Hurt, mood == Mood::Dead);
        Eye(c, {21.0f, top + h * 0.6f}, 1.8f, angry, mood == Mood::Hurt, mood == Mood::Dead);
    }
    return Finish(c, mood == Mood::Hurt);
}

void PatrolEnemyPainter::PaintSoldier(SheetBuilder& sheet, const std::string& name,
                                      Weapon w) const {
    // Breathing: the second frame rises by one pixel and is squashed very slightly.
    sheet.AddAnimation(name + " idle",
                       {Soldier(w, 0, 0, Mood::Calm, 0, 0), Soldier(w, 1, 0, Mood::Calm, 0.04f, 0)},
                       kFeet, 300);
    // The body is up on the frames where the boots pass each other and down when they are apart.
    // The last frame leads back into the first.
    sheet.AddAnimation(name + " walk",
                       {Soldier(w, 0, 2, Mood::Calm, 0, 0), Soldier(w, 1, 0, Mood::Calm, 0, 0),
                        Soldier(w, 0, -2, Mood::Calm, 0, 0), Soldier(w, 1, 0, Mood::Calm, 0, 0)},
                       kFeet, 130);
    // Wind-up, blow and recovery. The times are given per frame, so the list must stay as long as
    // the frame list, and the blow is held longest.
    sheet.AddAnimation(
        name + " attack",
        {Soldier(w, 0, 0, Mood::Angry, 0.05f, 0.2f), Soldier(w, 1, 0, Mood::Angry, 0, 1),
         Soldier(w, 0, 0, Mood::Angry, 0, 0.5f)},
        kFeet, {100, 160, 140});
    // Only the first frame has the Hurt mood and so the white tint. The second is already an angry
    // recovery.
    sheet.AddAnimation(
        name + " hurt",
        {Soldier(w, 0, 0, Mood::Hurt, 0.15f, 0), Soldier(w, 0, 0, Mood::Angry, 0.05f, 0)}, kFeet,
        100);
    sheet.AddAnimation(
        name + " dead",
        {Soldier(w, 0, 0, Mood::Dead, 0.3f, 0), Soldier(w, 0, 0, Mood::Dead, 0.55f, 0),
         Soldier(w, 0, 0, Mood::Dead, 0.75f, 0)},
        kFeet, 120);
}

Canvas PatrolEnemyPainter::Beetle(float step, Mood mood, float spit, float squash) const {
    // A round shell on six legs with a spout at the front it spits seeds from.
    Canvas c(kS, kS);
    Painter p(c);
    // Only the shell and its seam scale with h. The legs, head and spout keep their height, so a
    // squashed beetle flattens around them.
    const float h = 8.0f * (1.0f - squash);
    for (int leg = 0; leg < 3; ++leg) {
        // The middle leg moves against the outer two: a step of 1 puts them at 9, 17 and 21
        // instead of 10, 16 and 22.
        const float x = 10.0f + static_cast<float>(leg) * 6.0f + ((leg % 2) ? step : -step);
        p.Line({x, 26}, {x - 1, 31}, Palette::Ink());
    }
    Shape shell(kS, kS);
    shell.Ellipse(15, 27 - h * 0.6f, 10, h);
    // Cuts the ellipse off flat at y = 27, so the legs drawn earlier stay visible below the shell.
    shell.Rect(4, 27, 24, 6, false);
    p.Outline(shell, Palette::Ink());
    p.Sphere(shell, {13, 22 - h * 0.5f}, 10, Tone(0x2E8C7C));
    p.Line({15, 27 - h * 1.5f}, {15, 26}, Palette::Ink());
    Shape head(kS, kS);
    head.Ellipse(25, 24, 4.5f, 3.5f);
    p.Part(head, Tone(0x3C3A48), 1.0f);
    Shape spout(kS, kS);
    // Spitting stretches the spout both ways: at rest it spans 28 to 32, and at a spit of 1 it
    // spans 27 to 33.
    spout.RoundRect(28 - spit, 23, 4 + spit * 2, 2.5f, 1);
    p.Part(spout, Palette::Gold(), 1.0f);
    if (squash < 0.5f) {
        Eye(c, {25, 23}, 1.5f, mood == Mood::Angry, mood == Mood::Hurt, mood == Mood::Dead);
    }
    // Mirroring comes last, so all coordinates above, and the eye's forward look, are for a
    // creature facing right.
    return Finish(c, mood == Mood::Hurt).FlippedX();
}

Canvas PatrolEnemyPainter::Hedgehog(float step, Mood mood, float squash) const {
    // A spiny ball on short feet with a pointed snout.
    Canvas c(kS, kS);
    Painter p(c);
    const float h = 9.0f * (1.0f - squash);
    for (int side = 0; side < 2; ++side) {
        Shape foot(kS, kS);
        foot.RoundRect(11.0f + static_cast<float>(side * 8) + (side ? step : -step), 28, 5, 3, 1);
        p.Part(foot, Tone(0x4A3440), 1.0f);
    }
    Shape spines(kS, kS);
    for (int i = 0; i < 7; ++i) {
        const float x = 6.0f + static_cast<float>(i) * 3.0f;
        // Spikes and body go into one shape, so Part outlines them as a single silhouette. At full
        // height the tips reach y = 8 while the ellipse ends near 11, so the spikes stand out
        // above it. The fixed 2 keeps them showing when h shrinks.
        spines.Polygon({{x - 2, 28 - h}, {x + 1, 28 - h * 2 - 2}, {x + 3, 28 - h}});
    }
    spines.Ellipse(15, 28 - h * 0.9f, 10, h);
    p.Part(spines, Tone(0x7A5236));
    Shape face(kS, kS);
    // The top edge and the tip follow h while the lower corner stays at y = 29, so the snout sinks
    // with the body. The pixel below puts a nose on its tip.
    face.Polygon({{20, 29 - h * 1.3f}, {30, 27 - h * 0.5f}, {20, 29}});
    p.Part(face, Tone(0xE0B080), 1.0f);
    p.Pixel(30, static_cast<int>(27 - h * 0.5f), Palette::Ink());
    if (squash < 0.5f) {
        Eye(c, {23, 27 - h}, 1.5f, mood == Mood::Angry, mood == Mood::Hurt, mood == Mood::Dead);
    }
    return Finish(c, mood == Mood::Hurt).FlippedX();
}

Canvas PatrolEnemyPainter::Bird(float flap, float tilt, Mood mood) const {
    // A plump crow; `flap` from -1 (wings down) to 1 (up), `tilt` leans it into a dive.
    Canvas c(kS, kS);
    Painter p(c);
    const Ramp feather = Tone(0x3A3A5C);
    Shape body(kS, kS);
    // Tilting by 1 lowers the body by 2 and flattens it, lifts the tail's tip from 12 to 9 and
    // drops the beak's tip from 16 to 20, which together read as leaning forward.
    body.Ellipse(15, 16 + tilt * 2, 8, 6 - tilt);
    body.Polygon({{7, 15}, {1, 12 - tilt * 3}, {2, 18}});
    p.Part(body, feather);
    Shape wing(kS, kS);
    // Only the tip moves, from y = 6 at a flap of 1 to 24 at -1. At 0 all three points lie on one
    // line, so the wing is seen edge-on.
    wing.Polygon({{11, 15}, {19, 15}, {14, 15 - 9 * flap}});
    p.Part(wing, feather.Dimmed(), 1.0f);
    Shape beak(kS, kS);
    beak.Polygon({{22, 14 + tilt * 3}, {29, 16 + tilt * 4}, {22, 18 + tilt * 2}});
    p.Part(beak, Palette::Gold(), 1.0f);
    Eye(c, {19, 13 + tilt * 2}, 1.8f, mood == Mood::Angry, mood == Mood::Hurt, mood == Mood::Dead);
    const Canvas out = Finish(c, mood == Mood::Hurt).FlippedX();
    // A dead bird is turned on its back, and its wing flips with it.
    return mood == Mood::Dead ? out.FlippedY() : out;
}

Canvas PatrolEnemyPainter::ShellSnail(float stretch, Mood mood, bool hidden, float wobble) const {
    // A blue-shelled snail; hidden, only the shell shows, rocking by `wobble` pixels.
    Canvas c(kS, kS);
    Painter p(c);
    // With the body hidden no eye is drawn, so the mood then shows only through the hurt tint and
    // the handling of Dead at the end.
    if (!hidden) {
        Shape foot(kS, kS);
        // The foot's front edge, the neck, the stalk and the eye all move with stretch, while the
        // tail end and the shell stay where they are.
        foot.RoundRect(6, 25, 20 + stretch, 6, 3);
        foot.Capsule({24 + stretch, 27}, {27 + stretch, 18}, 4.5f);
        p.Part(foot, Tone(0xD8C8A0));
        p.Line({26 + stretch, 18}, {28 + stretch, 13}, Palette::Ink());
        Eye(c, {28.5f + stretch, 12.5f}, 1.5f, mood == Mood::Angry, mood == Mood::Hurt,
            mood == Mood::Dead);
    }
    Shape shell(kS, kS);
    // Drawn last to cover the back of the foot. The shading centre and both spiral lines carry the
    // same wobble, so the shell moves as one piece.
    shell.Circle(14 + wobble, 20, 8.5f);
    p.Outline(shell, Palette::Ink());
    p.Sphere(shell, {12 + wobble, 18}, 8.5f, Tone(0x4A6CC0));
    p.Line({14 + wobble, 20}, {18 + wobble, 16}, Palette::Ink());
    p.Line({14 + wobble, 20}, {10 + wobble, 23}, Palette::Ink());
    const Canvas out = Finish(c, mood == Mood::Hurt).FlippedX();
    return mood == Mood::Dead ? out.FlippedY().Shifted(0, -4) : out;
}

void PatrolEnemyPainter::Paint(SheetBuilder& sheet) const {
    PaintSoldier(sheet, "brute", Weapon::Club);
    PaintSoldier(sheet, "gunner", Weapon::Musket);
    PaintSoldier(sheet, "grenadier", Weapon::Bomb);
    PaintSoldier(sheet, "cannoneer", Weapon::Mortar);
    PaintSoldier(sheet, "summoner", Weapon::Staff);

    sheet.AddAnimation("beetle idle",
                       {Beetle(0, Mood::Calm, 0, 0), Beetle(0, Mood::Calm, 0, 0.05f)}, kFeet, 300);
    sheet.AddAnimation("beetle walk",
                       {Beetle(1, Mood::Calm, 0, 0), Beetle(0, Mood::Calm, 0, 0.03f),
                        Beetle(-1, Mood::Calm, 0, 0), Beetle(0, Mood::Calm, 0, 0.03f)},
                       kFeet, 110);
    // The spout is extended in the first frame and back at rest in the second, so the shot falls
    // at the start of the animation.
    sheet.AddAnimation("beetle attack",
                       {Beetle(0, Mood::Angry, 1, 0.05f), Beetle(0, Mood::Angry, 0, 0)}, kFeet,
                       120);
    sheet.AddAnimation("beetle hurt",
                       {Beetle(0, Mood::Hurt, 0, 0.15f), Beetle(0, Mood::Angry, 0, 0)}, kFeet, 90);
    sheet.AddAnimation("beetle dead",
                       {Beetle(0, Mood::Dead, 0, 0.3f), Beetle(0, Mood::Dead, 0, 0.55f),
                        Beetle(0, Mood::Dead, 0, 0.7f)},
                       kFeet, 120);

    sheet.AddAnimation("hedgehog idle",
                       {Hedgehog(0, Mood::Calm, 0), Hedgehog(0, Mood::Calm, 0.05f)}, kFeet, 300);
    // It walks with the Angry mood, so the brow shows all through its patrol and is gone only when
    // it stands idle.
    sheet.AddAnimation("hedgehog walk",
                       {Hedgehog(1.5f, Mood::Angry, 0), Hedgehog(0, Mood::Angry, 0.04f),
                        Hedgehog(-1.5f, Mood::Angry, 0), Hedgehog(0, Mood::Angry, 0.04f)},
                       kFeet, 110);
    sheet.AddAnimation("hedgehog hurt",
                       {Hedgehog(0, Mood::Hurt, 0.15f), Hedgehog(0, Mood::Angry, 0)}, kFeet, 90);
    sheet.AddAnimation("hedgehog dead",
                       {Hedgehog(0, Mood::Dead, 0.3f), Hedgehog(0, Mood::Dead, 0.55f),
                        Hedgehog(0, Mood::Dead, 0.7f)},
                       kFeet, 120);

    // The bird has no walk animation, so this wing cycle of up, level, down, level also serves as
    // its flight.
    sheet.AddAnimation("bird idle",
                       {Bird(1, 0, Mood::Calm), Bird(0, 0, Mood::Calm), Bird(-1, 0, Mood::Calm),
                        Bird(0, 0, Mood::Calm)},
                       kCentre, 90);
    sheet.AddAnimation("bird hurt", {Bird(0.5f, 0, Mood::Hurt), Bird(0.5f, 0, Mood::Angry)},
                       kCentre, 90);
    // The flaps are given before the vertical flip: 0.3 ends up pointing down and -0.5 pointing
    // up.
    sheet.AddAnimation("bird dead", {Bird(0.3f, 0, Mood::Dead), Bird(-0.5f, 0, Mood::Dead)},
                       kCentre, 120);

    sheet.AddAnimation(
        "shellsnail idle",
        {ShellSnail(0, Mood::Calm, false, 0), ShellSnail(0.5f, Mood::Calm, false, 0)}, kFeet, 400);
    // The front creeps ahead by 2 pixels and draws back again, like a snail inching along.
    sheet.AddAnimation("shellsnail walk",
                       {ShellSnail(0, Mood::Calm, false, 0), ShellSnail(1, Mood::Calm, false, 0),
                        ShellSnail(2, Mood::Calm, false, 0), ShellSnail(1, Mood::Calm, false, 0)},
                       kFeet, 160);
    // Hurt has no eye to close here; it is passed for the white flash on the first frame.
    sheet.AddAnimation("shellsnail hide",
                       {ShellSnail(0, Mood::Hurt, true, 0), ShellSnail(0, Mood::Calm, true, 0)},
                       kFeet, 200);
    // Alternates one pixel to either side of the rest position, so the shell rocks by 2 pixels at
    // the shortest frame time used in this sheet's enemies.
    sheet.AddAnimation("shellsnail shake",
                       {ShellSnail(0, Mood::Calm, true, -1), ShellSnail(0, Mood::Calm, true, 1)},
                       kFeet, 80);
    sheet.AddAnimation("shellsnail dead",
                       {ShellSnail(0, Mood::Dead, true, 0), ShellSnail(0, Mood::Dead, true, 0)},
                       kFeet, 140);
}

}  // namespace df::artgen

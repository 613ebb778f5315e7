/*
 * Draws short effect animations as lists of canvases and registers them on a sheet. Paint calls
 * the builders one after another; they derive every frame from its index alone, without random
 * numbers or stored state, so the pictures come out the same each time. Dust, smoke and the late
 * explosion share Puff, which shades a ball and thins it with a dither pattern as it ages. The
 * others draw rays, pixels or solid shapes straight onto the frame.
 */
#include "EffectPainter.h"

#include <cmath>

#include "Painter.h"
#include "Palette.h"

namespace df::artgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kDustH = 16;
constexpr int kSpark = 24;
constexpr int kDebris = 16;
constexpr int kSmoke = 32;
constexpr int kBlast = 64;

Ramp DustRamp() {
    // The tones run from light to dark with the outline last. They are given one by one here,
    // where other ramps are derived from a single colour.
    return Ramp{Color::Rgb(0xFFFFFF), Color::Rgb(0xEDE6DA), Color::Rgb(0xC8BCB0),
                Color::Rgb(0x9A8E88), Palette::Ink()};
}

Ramp SmokeRamp() {
    return Ramp{Color::Rgb(0xD8D4DC), Color::Rgb(0xA8A2B0), Color::Rgb(0x7C7688),
                Color::Rgb(0x585264), Color::Rgb(0x3C3848)};
}

// A soft puff: sphere-shaded without an outline, fading out as `life` runs to 1.
void Puff(Canvas& c, Vec2 at, float r, const Ramp& ramp, float life) {
    // Puffs too small to show as a pixel or so are dropped.
    if (r < 0.6f) {
        return;
    }
    Painter p(c);
    Shape s(c.Width(), c.Height());
    s.Circle(at.x, at.y, r);
    // The ball is shaded on a layer of its own so that the dither can pick which of its pixels
    // reach the frame, leaving what is already on the frame alone.
    Canvas layer(c.Width(), c.Height());
    Painter(layer).Sphere(s, at, r, ramp);
    // Thinning with age by ordered dither keeps hard pixel edges.
    Shape keep(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            // At life 0 the threshold is 0 and at life 1 it is 0.7, so even the oldest puff keeps
            // the pattern's highest cells and doesn't vanish completely. The pattern is tied to
            // canvas coordinates, so it stays still while puffs move across it.
            keep.Set(x, y, Painter::Bayer(x, y) >= life * 0.7f);
        }
    }
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (keep.Has(x, y)) {
                c.Blend(x, y, layer.At(x, y));
            }
        }
    }
}

}  // namespace

std::vector<Canvas> EffectPainter::Dust(int width, int frames, float spread) const {
    std::vector<Canvas> out;
    const float cx = static_cast<float>(width) / 2.0f;
    for (int f = 0; f < frames; ++f) {
        // t runs from 0 on the first frame to 1 on the last, so frames must be 2 or more: a single
        // frame would divide zero by zero.
        const float t = static_cast<float>(f) / static_cast<float>(frames - 1);
        Canvas c(width, kDustH);
        // Two puffs per side, mirrored about the middle; k = 1 is the outer one, which starts
        // farther out, is smaller and travels faster.
        for (int side = -1; side <= 1; side += 2) {
            for (int k = 0; k < 2; ++k) {
                // With spread 5, the inner puff moves from 3 to 8 pixels off the middle and the
                // outer one from 8 to 16.
                const float dist = (3.0f + static_cast<float>(k) * 5.0f) +
                                   spread * t * (1.0f + static_cast<float>(k) * 0.6f);
                const float r = (3.5f - static_cast<float>(k)) * (1.0f - 0.6f * t) + 1.0f;
                // Subtracting r keeps the puff's lower edge at y 15 when t is 0, whatever its
                // size. That edge then rises by 2 pixels for the inner puff and 3 for the outer
                // one.
                const float y = kDustH - 1.0f - r - t * (2.0f + static_cast<float>(k));
                Puff(c, {cx + static_cast<float>(side) * dist, y}, r, DustRamp(), t);
            }
        }
        out.push_back(c);
    }
    return out;
}

std::vector<Canvas> EffectPainter::HitSpark() const {
    std::vector<Canvas> out;
    const Vec2 centre{kSpark / 2.0f, kSpark / 2.0f};
    const Ramp gold = Palette::Gold();
    // How far the long rays reach in each of the four frames. It stays below 12, half the canvas.
    static constexpr float kReach[] = {4, 8, 10, 11};
    for (int f = 0; f < 4; ++f) {
        Canvas c(kSpark, kSpark);
        Painter p(c);
        constexpr int kRays = 8;
        for (int i = 0; i < kRays; ++i) {
            // Eight rays 45 degrees apart; the odd ones are turned a further 0.2 radians and cut
            // to 70 percent, which makes the star uneven.
            const float a =
                static_cast<float>(i * 2) * kPi / kRays + static_cast<float>(i % 2) * 0.2f;
            const float outer = kReach[f] * (i % 2 ? 0.7f : 1.0f);
            // In the first two frames rays start next to the centre. Later they start at 60
            // percent of the reach, so in frame 2 a long ray covers just 6 to 10 and reads as a
            // streak flying off.
            const float inner = f < 2 ? 1.0f : kReach[f] * 0.6f;
            Shape ray(kSpark, kSpark);
            ray.Capsule(centre + Vec2{std::cos(a) * inner, std::sin(a) * inner},
                        centre + Vec2{std::cos(a) * outer, std::sin(a) * outer},
                        f < 2 ? 2.0f : 1.2f);
            p.Fill(ray, f < 2 ? Palette::White() : gold.light);
        }
        // The core goes over the inner ends of the rays and shrinks from radius 3.5 to 2.5 before
        // it disappears.
        if (f < 2) {
            Shape core(kSpark, kSpark);
            core.Circle(centre.x, centre.y, 3.5f - static_cast<float>(f));
            p.Outline(core, gold.base);
            p.Fill(core, Palette::White());
        }
        out.push_back(c);
    }
    return out;
}

std::vector<Canvas> EffectPainter::Sparkle() const {
    std::vector<Canvas> out;
    const Ramp gold = Palette::Gold();
    struct Glint {
        int x, y, start;
    };
    // The third number is the frame in which a glint appears. Glints that start at 2 are at their
    // largest in the last frame.
    static constexpr Glint kGlints[] = {
        {12, 12, 0}, {5, 7, 1}, {18, 6, 1}, {7, 18, 2}, {18, 17, 2}};
    for (int f = 0; f < 4; ++f) {
        Canvas c(kSpark, kSpark);
        for (const Glint& g : kGlints) {
            // A glint lives for three frames: small at age 0, large at age 1, small again at age
            // 2. The one that starts at 0 is gone in frame 3.
            const int age = f - g.start;
            if (age < 0 || age > 2) {
                continue;
            }
            const int arm = age == 1 ? 3 : 1;
            for (int i = -arm; i <= arm; ++i) {
                // The arm tips are gold and the rest is white, so a small glint is one white pixel
                // with four gold neighbours.
                const Color col = std::abs(i) == arm ? gold.base : Palette::White();
                c.Set(g.x + i, g.y, col);
                c.Set(g.x, g.y + i, col);
            }
            if (age == 1) {
                c.Set(g.x - 1, g.y - 1, gold.light);
                c.Set(g.x + 1, g.y + 1, gold.light);
                c.Set(g.x + 1, g.y - 1, gold.light);
                c.Set(g.x - 1, g.y + 1, gold.light);
            }
        }
        out.push_back(c);
    }
    return out;
}

std::vector<Canvas> EffectPainter::Debris() const {
    // One chunk of broken block, drawn once and tumbled a quarter turn per frame.
    Canvas chunk(kDebris, kDebris);
    Painter p(chunk);
    Shape s(kDebris, kDebris);
    s.Polygon({{4, 5}, {9, 3}, {12, 6}, {11, 11}, {6, 12}, {3, 9}});
    p.Part(s, Ramp::From(Color::Rgb(0xA8826A), Palette::Ink()), 1.5f);
    chunk.Set(6, 6, Palette::White());
    std::vector<Canvas> out;
    for (int f = 0; f < 4; ++f) {
        // Outline, shading and the white speck turn with the chunk, since they are already on it.
        // The canvas is square, so a quarter turn keeps the frame size.
        out.push_back(chunk.Rotated(f));
    }
    return out;
}

std::vector<Canvas> EffectPainter::Smoke() const {
    std::vector<Canvas> out;
    constexpr int kFrames = 5;
    for (int f = 0; f < kFrames; ++f) {
        const float t = static_cast<float>(f) / (kFrames - 1);
        Canvas c(kSmoke, kSmoke);
        const float rise = t * 8.0f;
        // The three puffs rise at different speeds and grow while Puff thins them. The middle one
        // goes from y 20 and radius 5 to y 12 and radius 10.
        Puff(c, {16, 20 - rise}, 5.0f + t * 5.0f, SmokeRamp(), t);
        Puff(c, {11, 23 - rise * 0.6f}, 3.5f + t * 3.0f, SmokeRamp(), t);
        Puff(c, {21, 22 - rise * 0.8f}, 3.0f + t * 3.5f, SmokeRamp(), t);
        out.push_back(c);
    }
    return out;
}

std::vector<Canvas> EffectPainter::Explosion() const {
    std::vector<Canvas> out;
    const Ramp fire{Color::Rgb(0xFFFCD0), Color::Rgb(0xFFD040), Color::Rgb(0xFF8A22),
                    Color::Rgb(0xD8401C), Palette::Ink()};
    const Vec2 centre{kBlast / 2.0f, kBlast / 2.0f};
    static constexpr float kRadius[] = {8, 18, 24, 26, 28, 29};
    constexpr int kLobes = 6;
    for (int f = 0; f < 6; ++f) {
        Canvas c(kBlast, kBlast);
        Painter p(c);
        const float r = kRadius[f];
        if (f <= 2) {
            // Fireball: a lumpy ball of flame, white hot at first.
            Shape ball(kBlast, kBlast);
            // The lobes stick out to 0.9 of r, beyond the 0.75 of the central circle, which gives
            // the lumpy edge; the turn of 0.4 radians per frame makes it churn.
            ball.Circle(centre.x, centre.y, r * 0.75f);
            for (int i = 0; i < kLobes; ++i) {
                const float a =
                    static_cast<float>(i * 2) * kPi / kLobes + static_cast<float>(f) * 0.4f;
                ball.Circle(centre.x + std::cos(a) * r * 0.45f, centre.y + std::sin(a) * r * 0.45f,
                            r * 0.45f);
            }
            p.Outline(ball, fire.dark);
            p.Sphere(ball, centre, r,
                     f == 0
                         ? Ramp{Palette::White(), fire.light, fire.base, fire.shade, fire.outline}
                         : fire);
        } else {
            // Breaking up into smoke with embers flying out.
            const float life = static_cast<float>(f - 3) / 3.0f;
            for (int i = 0; i < kLobes; ++i) {
                const float a = static_cast<float>(i * 2) * kPi / kLobes + 0.3f;
                // The smoke ring widens with r and drifts up by one pixel per frame.
                const Vec2 at = centre + Vec2{std::cos(a) * r * 0.55f,
                                              std::sin(a) * r * 0.55f - static_cast<float>(f)};
                Puff(c, at, r * 0.38f * (1.0f - life * 0.4f), SmokeRamp(), life);
            }
            // A last ball of fire, painted over the smoke, bridges the change from flame to smoke.
            if (f == 3) {
                Shape heart(kBlast, kBlast);
                heart.Circle(centre.x, centre.y, r * 0.35f);
                p.Sphere(heart, centre, r * 0.35f, fire);
            }
        }
        constexpr int kEmbers = 10;
        for (int i = 0; i < kEmbers && f >= 1; ++i) {
            const float a = static_cast<float>(i * 2) * kPi / kEmbers + 0.15f;
            // Embers fly 2, 4 or 6 pixels outside r. In the last frame some fall beyond the
            // canvas, such as number 2 at (37, 66) on 64 rows, so this needs a Set that accepts
            // such coordinates.
            const float d = r + 2.0f + static_cast<float>(i % 3) * 2.0f;
            const int x = static_cast<int>(centre.x + std::cos(a) * d);
            const int y = static_cast<int>(centre.y + std::sin(a) * d);
            c.Set(x, y, f < 4 ? fire.light : fire.base);
            if (f < 3) {
                c.Set(x + 1, y, fire.base);
            }
        }
        out.push_back(c);
    }
    return out;
}

void EffectPainter::Paint(SheetBuilder& sheet) const {
    const Pivot feet{0.5f, 0.0f};
    const Pivot centre{0.5f, 0.5f};
    // Both dust clouds come from the same builder; landing gets the wider canvas and the larger
    // spread. They are anchored at the feet, the other effects at their centre.
    sheet.AddAnimation("jumpdust", Dust(32, 4, 5.0f), feet, 70);
    sheet.AddAnimation("landdust", Dust(48, 4, 12.0f), feet, 70);
    sheet.AddAnimation("hitspark", HitSpark(), centre, 50);
    sheet.AddAnimation("sparkle", Sparkle(), centre, 70);
    sheet.AddAnimation("debris", Debris(), centre, 60);
    sheet.AddAnimation("smoke", Smoke(), centre, 90);
    sheet.AddAnimation("explosion", Explosion(), centre, 70);
}

}  // namespace df::artgen

/*
 * Draws a world's far, mid and near background layers, and a card picture with all three stacked.
 * Each layer is painted on a canvas three periods wide and passed to OnePeriod, which throws if
 * columns one width apart differ and otherwise returns the middle period. Continuous ground stays
 * periodic by folding x into one width, while separate objects go through Repeated, which stamps
 * identical pixels. Later steps paint over earlier ones, so the order of calls sets the depth.
 * Variation comes from hashing an index with a fixed seed, not from a running generator, so it
 * doesn't depend on call order.
 */
#include "BackgroundPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtError.h"
#include "Painter.h"
#include "Rng.h"

namespace df::artgen {
namespace {

constexpr int kW = BackgroundPainter::kWidth;
constexpr int kH = BackgroundPainter::kHeight;
// Drawn three periods wide; edge effects stay in the outer halves, the check uses the middle.
constexpr int kSpan = kW * 3;
constexpr int kMargin = kW / 2;
constexpr float kPi2 = 6.2831853f;
// Seven colour levels give six steps between skyTop and skyBottom, hence the kSkyBands - 1 in Sky.
constexpr int kSkyBands = 7;

// Folds x into one period first, so every copy of a column computes the very same value.
float Fold(float x) {
    // fmod keeps the sign of x, so -10 gives -10 and the next line lifts it to 502. A tiny
    // negative x can round up to exactly 512, which Noise copes with by wrapping its cell index.
    const float f = std::fmod(x, static_cast<float>(kW));
    return f < 0.0f ? f + kW : f;
}

// A wave that repeats a whole number of times across the layer.
float Wave(float x, int cycles, float phase) {
    // The cycle count must stay a whole number, otherwise the wave would end at a different height
    // than it started and leave a step at the seam.
    return std::sin(Fold(x) * kPi2 * static_cast<float>(cycles) / kW + phase);
}

// Smooth value noise that repeats every layer width.
float Noise(float x, int cells, std::uint32_t seed) {
    // With 64 cells each cell is 8 columns wide, so x = 20 gives fx = 2.5 and the result is
    // halfway between the hashes of cells 2 and 3. The cell count must be above zero.
    const float cell = static_cast<float>(kW) / static_cast<float>(cells);
    const float fx = Fold(x) / cell;
    const int i = static_cast<int>(std::floor(fx));
    const float t = fx - static_cast<float>(i);
    // The eased weight is flat at both ends of a cell, so neighbouring cells join without a kink.
    const float s = t * t * (3.0f - 2.0f * t);
    const int a = ((i % cells) + cells) % cells;
    // The last cell blends back into cell 0, which closes the loop at the layer's edge.
    const int b = (a + 1) % cells;
    const float va = Rng::HashUnit(a, 0, seed);
    const float vb = Rng::HashUnit(b, 0, seed);
    return va + (vb - va) * s;
}

// Fills each column from its height down to the bottom, toning by a callback.
template <typename Top, typename Tone>
void Columns(Canvas& c, Top top, Tone tone) {
    for (int x = 0; x < kSpan; ++x) {
        const int t = static_cast<int>(std::lround(top(static_cast<float>(x))));
        // A top above the canvas starts at row 0, but the depth given to tone still counts from
        // the real top. A top at or below kH draws nothing in that column.
        for (int y = std::max(0, t); y < kH; ++y) {
            c.Set(x, y, tone(x, y, y - t));
        }
    }
}

// Draws an element once about a fixed local origin, then stamps it once per period at whole
// pixels: every copy is the same bits, so the layer tiles exactly.
constexpr int kLocal = kW;
constexpr int kOrigin = kLocal / 2;

// The callback gets a painter on a scratch canvas and the x to draw around, and must use that x
// instead of the layer position. Its y values are ordinary layer rows. Whatever reaches more than
// about half a width to either side is lost.
template <typename Draw>
void Repeated(Canvas& c, float x, Draw draw) {
    // Only the whole part of x moves the stamp, and the fraction goes into the drawing. For x =
    // 368.64 the element is drawn around 256.64 and every copy is shifted by the same whole
    // pixels, so rounding can't differ between copies.
    const int ix = static_cast<int>(std::floor(x));
    Canvas local(kLocal, kH);
    Painter p(local);
    draw(p, static_cast<float>(kOrigin) + (x - static_cast<float>(ix)));
    // Finds the range of columns that hold opaque pixels, starting from an inverted range so that
    // the first hit sets both ends.
    int x0 = kLocal, x1 = -1;
    for (int y = 0; y < kH; ++y) {
        for (int lx = 0; lx < kLocal; ++lx) {
            if (local.IsOpaque(lx, y)) {
                x0 = std::min(x0, lx), x1 = std::max(x1, lx);
            }
        }
    }
    // Nothing opaque was drawn, so the range is still inverted and the crop width would be
    // negative.
    if (x1 < x0) {
        return;
    }
    const Canvas used = local.Crop(x0, 0, x1 - x0 + 1, kH);
    // Five copies for three periods: the extra one on each side supplies the part of an element
    // that reaches in over the canvas edge.
    for (int k = -1; k <= 3; ++k) {
        c.Blit(used, ix - kOrigin + x0 + k * kW, 0);
    }
}

}  // namespace

// The palette is held by reference, so it has to outlive the painter.
BackgroundPainter::BackgroundPainter(World world) : world_(world), palette_(Palette::For(world)) {}

Canvas BackgroundPainter::OnePeriod(const Canvas& periods, const std::string& what) {
    // Columns 256 to 767 are compared with 768 to 1279, so the canvas needs at least 1280 columns.
    // Together the two ranges enclose the period that is returned.
    for (int y = 0; y < kH; ++y) {
        for (int x = kMargin; x < kMargin + kW; ++x) {
            if (periods.At(x, y) != periods.At(x + kW, y)) {
                throw ArtError("background '" + what + "' does not tile: column " +
                               std::to_string(x % kW) + ", row " + std::to_string(y) +
                               " differs one width later");
            }
        }
    }
    // The middle period starts at column 512, so the x % kW in the error message is also the
    // column in this result.
    return periods.Crop(kW, 0, kW, kH);
}

// Writes every pixel of the canvas, so it has to run before anything else in the far layer.
void BackgroundPainter::Sky(Canvas& c) const {
    // Banded gradient with ordered dither between bands: smooth but still pixel art.
    for (int y = 0; y < kH; ++y) {
        // t runs from 0 at the top row to 6 at the bottom. Row 100 gives about 2.35, so the row
        // uses band 2, with band 3 wherever the dither threshold is below 0.35.
        const float t = static_cast<float>(y) / (kH - 1) * (kSkyBands - 1);
        const int band = static_cast<int>(t);
        const float frac = t - static_cast<float>(band);
        for (int x = 0; x < kSpan; ++x) {
            const int b = Painter::Bayer(x, y) < frac ? band + 1 : band;
            // The exponent holds the upper colour longer: the middle band, 3 of 6, mixes in about
            // 0.41 of skyBottom instead of 0.5.
            const float mix = std::pow(static_cast<float>(b) / (kSkyBands - 1), 1.3f);
            c.Set(x, y, palette_.skyTop.Mix(palette_.skyBottom, mix));
        }
    }
}

void BackgroundPainter::Clouds(Canvas& c, Color light, Color shade, int count, int top) const {
    for (int i = 0; i < count; ++i) {
        // Each cloud has its own slot and moves by at most 0.6 of it, which keeps them spread out.
        // Six clouds give slots of about 85 columns.
        const float cx = (static_cast<float>(i) + Rng::HashUnit(i, 1, 60) * 0.6f) * kW /
                         static_cast<float>(count);
        const float cy = static_cast<float>(top) + Rng::HashUnit(i, 2, 60) * 40.0f;
        const float size = 10.0f + Rng::HashUnit(i, 3, 60) * 10.0f;
        Repeated(c, cx, [&](Painter& p, float x) {
            Shape puff(kLocal, kH);
            // Four circles make the puff, and the last rectangle clears everything from 0.4 of the
            // size below the centre to give a flat base. It spans -1.9 to 2.1 sizes, exactly the
            // reach of the outer circles, so no round bottom is left at the sides.
            puff.Circle(x, cy, size)
                .Circle(x - size * 1.2f, cy + size * 0.35f, size * 0.7f)
                .Circle(x + size * 1.3f, cy + size * 0.3f, size * 0.8f)
                .Circle(x + size * 0.5f, cy - size * 0.5f, size * 0.75f)
                .Rect(x - size * 1.9f, cy + size * 0.4f, size * 4.0f, size, false);
            Shape under = puff;
            // Taking away the puff moved up by three rows leaves a strip along its lower edge,
            // which becomes the shade.
            under.Subtract(puff.Shifted(0, -3));
            p.Fill(puff, light);
            p.Fill(under, shade);
        });
    }
}

void BackgroundPainter::Mountains(Canvas& c) const {
    struct Peak {
        float x, height, slope;
    };
    const bool lava = world_ == World::Lava;
    const bool desert = world_ == World::Desert;
    // Desert mesas: fewer, steeper, flat-topped, with the plain showing between them.
    const int peakCount = desert ? 5 : 7;
    // Desert peaks lose their top 36 units, which at a slope of 2.2 leaves a flat roof about 33
    // columns wide.
    const float mesaCap = 36.0f;
    std::vector<Peak> peaks;
    for (int i = 0; i < peakCount; ++i) {
        peaks.push_back({(static_cast<float>(i) + Rng::HashUnit(i, 4, 61) * 0.5f) * kW /
                             static_cast<float>(peakCount),
                         (desert ? 95.0f : 100.0f) + Rng::HashUnit(i, 5, 61) * 60.0f,
                         desert ? 2.2f : 0.65f + Rng::HashUnit(i, 6, 61) * 0.35f});
    }
    // Returns the height of the tallest peak at xm, and through the references which side of that
    // peak xm is on and how far. In the desert the plain at 30 may win, and then both references
    // keep the caller's values.
    auto profile = [&](float xm, bool& leftFace, float& bestDx) {
        float best = desert ? 30.0f : -1e9f;
        for (const Peak& pk : peaks) {
            // Peaks are also tried one width to each side, so they carry on across the seam. A
            // peak at 500 reaches column 10 with dx = 10 - 500 + 512 = 22.
            for (int k = -1; k <= 1; ++k) {
                const float dx = xm - pk.x + static_cast<float>(k * kW);
                float h = pk.height - std::fabs(dx) * pk.slope;
                if (desert) {
                    h = std::min(h, pk.height - mesaCap);
                }
                if (h > best) {
                    best = h;
                    leftFace = dx < 0;
                    bestDx = dx;
                }
            }
        }
        return best;
    };
    for (int x = 0; x < kSpan; ++x) {
        bool leftFace = false;
        float bestDx = 0.0f;
        // Reducing x before the arithmetic gives all three periods the same floats; 0.5 samples
        // the middle of the pixel.
        const float xm = static_cast<float>(x % kW) + 0.5f;
        float best = profile(xm, leftFace, bestDx);
        // Throwaway outputs: the slope needs just the two heights, and leftFace and bestDx must
        // keep the values of this column.
        bool unused = false;
        float unusedDx = 0.0f;
        // Cliff faces: where the skyline climbs to the right the face looks to the light.
        const float rise =
            profile(xm + 1.0f, unused, unusedDx) - profile(xm - 1.0f, unused, unusedDx);
        // The roughness is added after the slope was measured, so small bumps don't flip a desert
        // face between light and shade.
        best += (Noise(static_cast<float>(x), 64, 62) - 0.5f) * (desert ? 2.0f : 6.0f);
        // Heights are squashed to 0.8 and measured up from 40 rows above the bottom: a height of
        // 150 puts the skyline at row 216 - 120 = 96.
        const int top = kH - 40 - static_cast<int>(best * 0.8f);
        for (int y = std::max(0, top); y < kH; ++y) {
            const int depth = y - top;
            // The lit face of each peak ends at a ridge running down from the summit and
            // fades out further down, so faces do not run as stripes to the foot.
            const float ridge = static_cast<float>(-depth) * 0.25f +
                                (Noise(static_cast<float>(y * 8), 64, 69) - 0.5f) * 8;
            // Outside the desert a pixel is lit when it lies left of the ridge. At depth 40 that
            // ridge is 10 columns left of the summit, give or take 4. Since y * 8 lands exactly on
            // a noise cell, each row gets its own unsmoothed jitter.
            const bool lit = desert ? (rise > 1.0f || depth < 2) : (leftFace && bestDx < ridge);
            // Light is full down to depth 40 and gone from depth 90; between them the dither thins
            // it out.
            const float fade = std::clamp(static_cast<float>(depth - 40) / 50.0f, 0.0f, 1.0f);
            Color tone = (lit && Painter::Bayer(x, y) >= fade) ? palette_.farLight : palette_.far;
            if (desert && rise < -1.0f) {
                tone = palette_.far.Mix(palette_.near, 0.25f);
            }
            if (world_ == World::Forest &&
                depth < 10 + static_cast<int>(Noise(static_cast<float>(x), 32, 63) * 8)) {
                tone = lit ? Palette::White() : palette_.farLight;  // snow caps
            }
            if (lava && depth < 3 && Painter::Bayer(x, y) < 0.5f) {
                tone = palette_.glow.Mix(palette_.far, 0.5f);  // glow-lit ridges
            }
            // Depth counts from the skyline, so the strata follow its bumps instead of running
            // level.
            if (desert && depth > 0 && (depth % 14 == 0)) {
                tone = tone.Mix(palette_.skyBottom, 0.3f);  // strata
            }
            // Haze thickens towards the foot.
            const float haze = std::clamp(static_cast<float>(y - (kH - 90)) / 90.0f, 0.0f, 0.7f);
            // Haze starts below row 166 and levels off at 0.7 from row 229. It comes last so that
            // it also tints snow, strata and lit faces.
            if (Painter::Bayer(x, y) < haze) {
                tone = tone.Mix(palette_.skyBottom, 0.35f);
            }
            c.Set(x, y, tone);
        }
    }
}

Canvas BackgroundPainter::Far() const {
    Canvas c(kSpan, kH);
    Sky(c);
    if (world_ == World::Lava) {
        for (int i = 0; i < 90; ++i) {
            const int x = static_cast<int>(Rng::HashUnit(i, 7, 64) * kW);
            const int y = static_cast<int>(Rng::HashUnit(i, 8, 64) * kH * 0.6f);
            const Color ember = i % 3 ? palette_.glow.Mix(palette_.skyTop, 0.4f) : palette_.glow;
            // Single pixels can't reach over an edge, so a plain copy into each period is enough
            // here.
            for (int k = 0; k < 3; ++k) {
                c.Set(x + k * kW, y, ember);
            }
        }
        Clouds(c, palette_.far.Mix(palette_.skyTop, 0.3f), palette_.far.Mix(palette_.glow, 0.25f),
               5, 20);
    } else {
        const float sunX = kW * 0.72f;
        const float sunY = world_ == World::Desert ? 58.0f : 46.0f;
        const float sunR = world_ == World::Desert ? 26.0f : 20.0f;
        Repeated(c, sunX, [&](Painter& p, float x) {
            Shape halo(kLocal, kH);
            halo.Circle(x, sunY, sunR + 8);
            p.Dither(halo, Palette::White().WithAlpha(255), 0.25f);
            Shape sun(kLocal, kH);
            sun.Circle(x, sunY, sunR);
            p.Fill(sun, Color::Rgb(world_ == World::Desert ? 0xFFF2B0 : 0xFFFBE0));
        });
        Clouds(c, Palette::White(), palette_.skyBottom.Mix(palette_.skyTop, 0.35f), 6, 24);
    }
    // Drawn after the sun and clouds so that the peaks stand in front of them.
    Mountains(c);
    return OnePeriod(c, palette_.name + " far");
}

void BackgroundPainter::Hills(Canvas& c) const {
    auto back = [](float x) { return 120.0f + Wave(x, 3, 0.4f) * 18.0f + Wave(x, 7, 1.3f) * 8.0f; };
    auto front = [](float x) {
        return 160.0f + Wave(x, 2, 2.1f) * 20.0f + Wave(x, 5, 0.2f) * 9.0f;
    };
    Columns(c, back, [&](int x, int y, int d) {
        (void)x, (void)y;
        return d < 2 ? palette_.midLight.Mix(palette_.skyBottom, 0.3f)
                     : palette_.mid.Mix(palette_.skyBottom, 0.35f);
    });
    // Little round trees dotted along the back hills.
    for (int i = 0; i < 14; ++i) {
        const float tx = (static_cast<float>(i) + Rng::HashUnit(i, 9, 65) * 0.7f) * kW / 14;
        // The floor puts the tree on a whole row, and the added 3 sinks the foot of its trunk into
        // the hill so that it doesn't float on a slope.
        const float ground = std::floor(back(tx)) + 3;
        Repeated(c, tx, [&](Painter& p, float x) {
            Shape tree(kLocal, kH);
            tree.Circle(x, ground - 9, 6).Rect(x - 1, ground - 4, 2, 6);
            p.Fill(tree, palette_.midDark.Mix(palette_.skyBottom, 0.3f));
            Shape lit(kLocal, kH);
            lit.Circle(x - 2, ground - 11, 3);
            // Clips the highlight to the tree so that no light pixels spill onto the sky.
            lit.Intersect(tree);
            p.Fill(lit, palette_.mid);
        });
    }
    // The front hills overwrite whatever trees and back hills lie below their contour. The first
    // matching rule decides the tone, so the crest and the second contour win over flowers.
    Columns(c, front, [&](int x, int y, int d) {
        if (d < 2) {
            return palette_.midLight;
        }
        // A softer second contour gives the slope some roundness; specks are flowers.
        if (d >= 5 && d < 9 && Painter::Bayer(x, y) < 0.5f) {
            return palette_.midLight;
        }
        // About one pixel in a hundred. Hashing the column within the period repeats the flowers
        // exactly; the raw x would make OnePeriod throw.
        if (Rng::HashUnit(x % kW, y, 70) < 0.01f) {
            return Palette::White();
        }
        if (d > 40 && Painter::Bayer(x, y) < std::min(0.5f, static_cast<float>(d - 40) / 60.0f)) {
            return palette_.midDark;
        }
        return palette_.mid;
    });
}

void BackgroundPainter::Dunes(Canvas& c) const {
    auto back = [](float x) { return 130.0f + Wave(x, 2, 0.0f) * 16.0f + Wave(x, 5, 1.0f) * 6.0f; };
    auto front = [](float x) {
        return 165.0f + Wave(x, 3, 1.7f) * 18.0f + Wave(x, 7, 0.3f) * 5.0f;
    };
    // The profiles are rows counted downwards, so a positive slope means ground falling to the
    // right, away from the light.
    auto slope = [](auto f, float x) { return f(x + 1.0f) - f(x - 1.0f); };
    Columns(c, back, [&](int x, int y, int d) {
        (void)y;
        const bool shaded = slope(back, static_cast<float>(x)) > 0.0f;
        Color tone = (shaded && Painter::Bayer(x, y) >=
                                    std::clamp(static_cast<float>(d - 10) / 20.0f, 0.0f, 1.0f))
                         ? palette_.mid
                         : palette_.midLight;
        return (d < 2 ? palette_.midLight : tone).Mix(palette_.skyBottom, 0.35f);
    });
    Columns(c, front, [&](int x, int y, int d) {
        const float s = slope(front, static_cast<float>(x));
        Color tone = s > 0.25f ? palette_.midDark : (s > -0.25f ? palette_.mid : palette_.midLight);
        // Faces shade near the crest only and settle into the plain sand below.
        const float fade = std::clamp(static_cast<float>(d - 14) / 26.0f, 0.0f, 1.0f);
        // The face tone holds down to depth 14 and has given way fully to plain sand by depth 40.
        if (Painter::Bayer(x, y) < fade) {
            tone = palette_.mid;
        }
        if (d < 2) {
            tone = palette_.midLight;
        }
        // Wind ripples.
        if (d > 6 && (y + static_cast<int>(Wave(static_cast<float>(x), 32, 0.0f) * 2)) % 9 == 0) {
            // Ripples lie nine rows apart and sway with a wave of 32 cycles, 16 columns each,
            // which fits the layer width.
            tone = tone.Mix(palette_.midDark, 0.4f);
        }
        return tone;
    });
}

void BackgroundPainter::Volcanoes(Canvas& c) const {
    struct Cone {
        float x, height, halfWidth;
    };
    // The first cone's foot starts at 90 - 120 = -30, left of the layer, and relies on the
    // repeated copies to appear at the other edge.
    static constexpr Cone kCones[] = {{90, 150, 120}, {300, 120, 100}, {430, 95, 80}};
    for (const Cone& cone : kCones) {
        Repeated(c, cone.x, [&](Painter& p, float x) {
            const float base = kH;
            const float top = kH - cone.height;
            const float crater = cone.halfWidth * 0.18f;
            Shape body(kLocal, kH);
            body.Polygon({{x - cone.halfWidth, base},
                          {x - crater, top},
                          {x + crater, top},
                          {x + cone.halfWidth, base}});
            Shape leftFace = body;
            // Clears the half right of the axis, leaving the side that faces the light.
            leftFace.Rect(x, 0, cone.halfWidth + 1, kH, false);
            p.Fill(body, palette_.mid);
            p.Fill(leftFace, palette_.midLight);
            Shape rim = body;
            // Subtracting the body moved down two rows leaves a thin line along the flanks and
            // crater lip.
            rim.Subtract(body.Shifted(0, 2));
            p.Fill(rim, palette_.midLight.Mix(palette_.glow, 0.3f));
            // Lava running down from the crater.
            for (int s = -1; s <= 1; s += 2) {
                float lx = x + static_cast<float>(s) * crater * 0.4f;
                for (float y = top; y < base; y += 1.0f) {
                    const float progress = (y - top) / cone.height;
                    // Each stream drifts outwards by 0.1 to 0.6 columns per row. The flanks spread
                    // by at least 0.65 per row, so the lava stays on the cone; a cone narrower for
                    // its height could let it run off into the air.
                    lx += static_cast<float>(s) * (0.35f + 0.25f * Wave(y * 4.0f, 3, cone.x));
                    const int w = progress < 0.2f ? 2 : 1;
                    for (int k = 0; k < w; ++k) {
                        p.Target().Set(static_cast<int>(lx) + k, static_cast<int>(y),
                                       progress < 0.5f ? palette_.glow : palette_.liquid.shade);
                    }
                }
            }
            Shape glow(kLocal, kH);
            glow.Ellipse(x, top, crater * 1.6f, 4);
            p.Dither(glow, palette_.glow, 0.5f);
            Shape mouth(kLocal, kH);
            mouth.Ellipse(x, top + 1, crater, 2);
            p.Fill(mouth, palette_.liquid.light);
        });
    }
    // The ground comes last to hide the feet of the cones and the ends of the lava streams.
    Columns(
        c, [](float x) { return 200.0f + Wave(x, 4, 0.7f) * 6.0f; },
        [&](int x, int y, int d) {
            (void)x, (void)y;
            return d < 1 ? palette_.midLight : palette_.midDark;
        });
}

Canvas BackgroundPainter::Mid() const {
    Canvas c(kSpan, kH);
    switch (world_) {
        case World::Desert:
            Dunes(c);
            break;
        case World::Lava:
            Volcanoes(c);
            break;
        // Any world without its own case gets the hills, and likewise the trees in Near.
        default:
            Hills(c);
            break;
    }
    return OnePeriod(c, palette_.name + " mid");
}

void BackgroundPainter::Trees(Canvas& c) const {
    const Ramp canopy{palette_.nearLight, palette_.near, palette_.nearDark,
                      palette_.nearDark.Darker(0.3f), palette_.nearDark.Darker(0.5f)};
    const Ramp bark{palette_.nearDark.Mix(Color::Rgb(0xA87448), 0.7f),
                    palette_.nearDark.Mix(Color::Rgb(0x7A5236), 0.7f),
                    palette_.nearDark.Mix(Color::Rgb(0x523828), 0.7f),
                    palette_.nearDark.Darker(0.4f), palette_.nearDark.Darker(0.5f)};
    constexpr int kTrees = 7;
    for (int i = 0; i < kTrees; ++i) {
        const float tx = (static_cast<float>(i) + Rng::HashUnit(i, 10, 66) * 0.5f) * kW / kTrees;
        const float height = 120.0f + Rng::HashUnit(i, 11, 66) * 60.0f;
        const float r = 22.0f + Rng::HashUnit(i, 12, 66) * 10.0f;
        Repeated(c, tx, [&](Painter& p, float x) {
            const float top = kH - height;
            Shape trunk(kLocal, kH);
            // The rectangle starts r below the treetop but is the full height long, so it runs
            // past the bottom edge and the trunk can't end short of the ground.
            trunk.Rect(x - 6, top + r, 12, height);
            trunk.Polygon({{x - 13, kH}, {x - 6, kH - 24}, {x + 6, kH - 24}, {x + 13, kH}});
            p.Outline(trunk, bark.outline);
            p.Shaded(trunk, bark, 2.0f);
            Shape leaves(kLocal, kH);
            leaves.Circle(x, top + r * 0.6f, r * 0.8f)
                .Circle(x - r * 0.7f, top + r * 1.1f, r * 0.75f)
                .Circle(x + r * 0.7f, top + r * 1.1f, r * 0.7f)
                .Circle(x, top + r * 1.3f, r * 0.8f);
            // The crown is painted after the trunk and covers its upper end. One sphere shades all
            // four circles together, so they read as a single mass.
            p.Outline(leaves, canopy.outline);
            p.Sphere(leaves, {x, top + r}, r * 1.3f, canopy);
        });
    }
    // A hedge of bushes along the bottom.
    Painter p(c);
    // The hedge is one shape across the whole canvas, so its bushes share a single outline, which
    // separate stamps would not give. Bushes stand 32 columns apart, and the three copies of each
    // reuse one radius to keep the hedge periodic.
    Shape hedge(kSpan, kH);
    constexpr int kBushes = 16;
    for (int i = 0; i < kBushes; ++i) {
        const float br = 10.0f + Rng::HashUnit(i, 13, 66) * 8.0f;
        for (int k = 0; k < 3; ++k) {
            hedge.Circle(static_cast<float>(i * kW / kBushes + k * kW), kH - 14, br);
        }
    }
    hedge.Rect(0, kH - 14, kSpan, 14);
    p.Outline(hedge, canopy.outline);
    p.Shaded(hedge, canopy, 3.0f);
}

void BackgroundPainter::Buttes(Canvas& c) const {
    const Ramp rock{palette_.nearLight, palette_.near, palette_.nearDark,
                    palette_.nearDark.Darker(0.3f), palette_.outline};
    struct Butte {
        float x, w, h;
    };
    static constexpr Butte kButtes[] = {{60, 70, 120}, {230, 110, 80}, {400, 60, 150}};
    for (const Butte& b : kButtes) {
        Repeated(c, b.x, [&](Painter& p, float x) {
            Shape s(kLocal, kH);
            s.Polygon({{x - b.w / 2 - 18, kH},
                       {x - b.w / 2, kH - b.h},
                       {x + b.w / 2, kH - b.h},
                       {x + b.w / 2 + 18, kH}});
            p.Outline(s, rock.outline);
            p.Shaded(s, rock, 4.0f);
            // Rock bands every 16 rows, the first 12 below the top: a butte 150 high starts at row
            // 106 and gets its first band at row 118.
            for (int row = static_cast<int>(kH - b.h) + 12; row < kH; row += 16) {
                for (int xx = static_cast<int>(x - b.w); static_cast<float>(xx) < x + b.w; ++xx) {
                    // Also asking for rock two rows higher stops the bands just short of the
                    // sloping sides.
                    if (s.Has(xx, row) && s.Has(xx, row - 2)) {
                        p.Target().Set(xx, row, rock.shade);
                    }
                }
            }
        });
    }
    const Ramp green{Color::Rgb(0x6A9A48), Color::Rgb(0x4A7A3A), Color::Rgb(0x345C30),
                     Color::Rgb(0x244428), palette_.outline};
    for (int i = 0; i < 5; ++i) {
        // The fifth cactus lands at 518, beyond one width, and shows up at column 6 through its
        // copy one period back.
        const float cx = 130.0f + static_cast<float>(i) * 97.0f;
        const float h = 40.0f + Rng::HashUnit(i, 14, 67) * 30.0f;
        Repeated(c, cx, [&](Painter& cactus, float x) {
            Shape s(kLocal, kH);
            s.RoundRect(x - 5, kH - h, 10, h, 5);
            // Each arm is an upright plus a short bar. The bar overlaps the trunk by two columns
            // and the upright's lower end by a twentieth of the height, so the pieces join into
            // one outline.
            s.RoundRect(x - 17, kH - h * 0.75f, 8, h * 0.35f, 4)
                .Rect(x - 13, kH - h * 0.45f, 10, 6);
            s.RoundRect(x + 9, kH - h * 0.85f, 8, h * 0.3f, 4).Rect(x + 3, kH - h * 0.6f, 10, 6);
            cactus.Part(s, green, 2.0f);
        });
    }
    Painter p(c);
    Shape ground(kSpan, kH);
    for (int x = 0; x < kSpan; ++x) {
        // The sand's edge moves between rows 241 and 247. Six whole cycles keep it periodic
        // without Repeated, and it covers the feet of buttes and cacti.
        const int top = kH - 12 + static_cast<int>(Wave(static_cast<float>(x), 6, 0.0f) * 3.0f);
        ground.Rect(static_cast<float>(x), static_cast<float>(top), 1,
                    static_cast<float>(kH - top));
    }
    p.Outline(ground, rock.outline);
    p.Shaded(
        ground,
        Ramp{palette_.midLight, palette_.mid, palette_.midDark, palette_.midDark, palette_.outline},
        2.0f);
}

void BackgroundPainter::Spires(Canvas& c) const {
    const Ramp rock{palette_.nearLight, palette_.near, palette_.nearDark, palette_.nearDark,
                    palette_.outline};
    constexpr int kSpires = 7;
    for (int i = 0; i < kSpires; ++i) {
        const float sx = (static_cast<float>(i) + Rng::HashUnit(i, 15, 68) * 0.6f) * kW / kSpires;
        const float h = 70.0f + Rng::HashUnit(i, 16, 68) * 100.0f;
        const float w = 22.0f + Rng::HashUnit(i, 17, 68) * 16.0f;
        const float lean = (Rng::HashUnit(i, 18, 68) - 0.5f) * 20.0f;
        Repeated(c, sx, [&](Painter& p, float x) {
            // A jagged crag: the outline steps in and out on the way up.
            std::vector<Vec2> outline{{x - w, kH}};
            // The outline goes up the left side, over the tip and down the right side, so the
            // points must stay in that order or the polygon would cross itself.
            constexpr int kSteps = 4;
            for (int k = 1; k <= kSteps; ++k) {
                const float t = static_cast<float>(k) / (kSteps + 1);
                // Moves the point by up to 4 columns. At the highest step the half width is at
                // least 22 * 0.2 = 4.4, so the two sides can't cross; a larger jag or a narrower
                // spire could break that.
                const float jag = (Rng::HashUnit(i, k, 71) - 0.5f) * 8;
                outline.push_back({x - w * (1 - t) + lean * t + jag, kH - h * t});
            }
            outline.push_back({x + lean, kH - h});
            outline.push_back({x + lean + 5, kH - h + 6});
            for (int k = kSteps; k >= 1; --k) {
                // Same heights as on the left with its own seed, so the sides differ. With w = 30
                // and lean = 10, step 2 has t = 0.4 and lies at x + 22, against x - 14 on the
                // left, before the jag.
                const float t = static_cast<float>(k) / (kSteps + 1);
                const float jag = (Rng::HashUnit(i, k, 72) - 0.5f) * 8;
                outline.push_back({x + w * (1 - t) + lean * t + jag, kH - h * t});
            }
            outline.push_back({x + w, kH});
            Shape s(kLocal, kH);
            s.Polygon(outline);
            p.Outline(s, rock.outline);
            p.Shaded(s, rock, 3.0f);
            // Glow from the lava below warms the crag's foot.
            for (int y = kH - 40; y < kH; ++y) {
                // Clears everything above and below row y, leaving one row of the crag to be
                // dithered at its own strength, which rises from 0 to 0.78 at the bottom.
                Shape row = s;
                row.Rect(0, 0, kLocal, static_cast<float>(y), false)
                    .Rect(0, static_cast<float>(y + 1), kLocal, kH, false);
                p.Dither(row, palette_.glow.Mix(palette_.near, 0.55f),
                         static_cast<float>(y - (kH - 40)) / 50.0f);
            }
        });
    }
    Painter p(c);
    Shape ground(kSpan, kH);
    ground.Rect(0, kH - 10, kSpan, 10);
    p.Fill(ground, palette_.nearDark);
    Shape lava(kSpan, kH);
    // Covers rows 250 to 252, so three dark rows of ground remain below the lava. Both strips are
    // uniform across the canvas and need no repeated stamping.
    lava.Rect(0, kH - 6, kSpan, 3);
    p.Fill(lava, palette_.liquid.shade);
    p.Dither(lava, palette_.glow, 0.5f);
}

Canvas BackgroundPainter::Near() const {
    Canvas c(kSpan, kH);
    switch (world_) {
        case World::Desert:
            Buttes(c);
            break;
        case World::Lava:
            Spires(c);
            break;
        default:
            Trees(c);
            break;
    }
    return OnePeriod(c, palette_.name + " near");
}

// The lower part of the scene, where each world's own ground and plants are: the far layer's
// peaks alone (snowy in the forest) would not tell the worlds apart.
Canvas BackgroundPainter::Card() const {
    // Stacked back to front from finished layers of equal size, so no offsets are needed. Each one
    // passes its tiling check first, so making a card can throw as well.
    Canvas scene = Far();
    scene.Blit(Mid(), 0, 0);
    scene.Blit(Near(), 0, 0);
    constexpr int kCardLeft = 40;
    // Takes columns 40 to 275 and rows 56 to 255, which lies within one period.
    return scene.Crop(kCardLeft, kH - kCardHeight, kCardWidth, kCardHeight);
}

}  // namespace df::artgen

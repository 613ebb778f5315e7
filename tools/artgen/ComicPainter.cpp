#include "ComicPainter.h"

#include <algorithm>
#include <cmath>

#include "BackgroundPainter.h"
#include "HeroPainter.h"
#include "Painter.h"
#include "Palette.h"
#include "Rng.h"

namespace df::artgen {

namespace {

constexpr int kH = ComicPainter::kPanelHeight;

// Pixel art is enlarged by whole pixels so it stays crisp beside the panel's own drawing.
Canvas Enlarged(const Canvas& src, int factor) {
    Canvas out(src.Width() * factor, src.Height() * factor);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            out.Set(x, y, src.At(x / factor, y / factor));
        }
    }
    return out;
}

void VerticalGradient(Canvas& c, Color top, Color bottom) {
    for (int y = 0; y < c.Height(); ++y) {
        const Color row = top.Mix(bottom, static_cast<float>(y) / static_cast<float>(c.Height()));
        for (int x = 0; x < c.Width(); ++x) {
            c.Set(x, y, row);
        }
    }
}

// One world's backdrop, its three layers stacked, cut to `w` x `h` from the bottom.
Canvas Landscape(World world, int x0, int w, int h) {
    const BackgroundPainter bg(world);
    Canvas layers(BackgroundPainter::kWidth, BackgroundPainter::kHeight);
    layers.Blit(bg.Far(), 0, 0);
    layers.Blit(bg.Mid(), 0, 0);
    layers.Blit(bg.Near(), 0, 0);
    return layers.Crop(x0, BackgroundPainter::kHeight - h, w, h);
}

void Sparkle(Painter& p, int x, int y, int arm, Color c) {
    p.Line({static_cast<float>(x - arm), static_cast<float>(y)},
           {static_cast<float>(x + arm), static_cast<float>(y)}, c);
    p.Line({static_cast<float>(x), static_cast<float>(y - arm)},
           {static_cast<float>(x), static_cast<float>(y + arm)}, c);
}

// A chest of gold, `w` wide with its bottom-left corner at (x, y).
void Chest(Canvas& c, int x, int y, int w) {
    Painter p(c);
    const int h = w * 3 / 4;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    Shape body(c.Width(), c.Height());
    body.Rect(fx, fy - fh * 0.55f, fw, fh * 0.55f);
    p.Part(body, Palette::Wood());
    Shape lid(c.Width(), c.Height());
    lid.RoundRect(fx, fy - fh, fw, fh * 0.48f, fw * 0.2f);
    lid.Rect(fx, fy - fh * 0.7f, fw, fh * 0.18f);
    p.Part(lid, Palette::Wood());
    // Gold spills out under the lifted lid.
    Shape gold(c.Width(), c.Height());
    gold.Ellipse(fx + fw * 0.5f, fy - fh * 0.56f, fw * 0.46f, fh * 0.1f);
    p.Part(gold, Palette::Gold(), 1.0f);
    for (const float band : {0.12f, 0.82f}) {
        Shape strap(c.Width(), c.Height());
        strap.Rect(fx + fw * band, fy - fh, fw * 0.08f, fh);
        p.Part(strap, Palette::Gold(), 1.0f);
    }
    Shape lock(c.Width(), c.Height());
    lock.RoundRect(fx + fw * 0.42f, fy - fh * 0.6f, fw * 0.16f, fh * 0.2f, 2.0f);
    p.Part(lock, Palette::Gold(), 1.0f);
}

}  // namespace

void ComicPainter::Paint(SheetBuilder& sheet) const {
    const Pivot centre{0.5f, 0.5f};
    sheet.Add("treasure", Treasure(), centre);
    sheet.Add("hero", Hero(), centre);
    sheet.Add("worlds", Worlds(), centre);
}

// Deep in a cave, lit only by its own glow: nobody has seen it for a long time.
Canvas ComicPainter::Treasure() const {
    Canvas c(kTreasureWidth, kH);
    VerticalGradient(c, Color::Rgb(0x1B1830), Color::Rgb(0x2E2440));
    Painter p(c);
    const WorldPalette& forest = Palette::For(World::Forest);
    // The cave mouth: rock all round, a dark hollow in the middle.
    Shape rock(c.Width(), c.Height());
    rock.Rect(0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height()));
    rock.Ellipse(150, 150, 132, 128, false);
    p.Shaded(rock, forest.stone.Dimmed(), 3.0f);
    Rng rng(30);
    for (int i = 0; i < 140; ++i) {
        const int x = rng.Range(0, c.Width() - 1);
        const int y = rng.Range(0, c.Height() - 1);
        if (rock.Has(x, y)) {
            p.Pixel(x, y, forest.stone.dark);
        }
    }
    // The glow: dithered rings fading out from the chest.
    for (int ring = 5; ring >= 1; --ring) {
        Shape halo(c.Width(), c.Height());
        halo.Ellipse(150, 112, 22.0f * static_cast<float>(ring), 12.0f * static_cast<float>(ring));
        halo.Subtract(rock);
        p.Dither(halo, forest.glow.Mix(Palette::Gold().light, 0.6f),
                 0.55f - 0.1f * static_cast<float>(ring));
    }
    // A mound of gold coins with the chest on it.
    Shape mound(c.Width(), c.Height());
    mound.Ellipse(150, 140, 70, 16);
    p.Part(mound, Palette::Gold(), 2.0f);
    for (int i = 0; i < 18; ++i) {
        const float x = 90.0f + static_cast<float>(rng.Range(0, 120));
        const float y = 132.0f + static_cast<float>(rng.Range(0, 10));
        Shape coin(c.Width(), c.Height());
        coin.Ellipse(x, y, 4, 2.5f);
        p.Part(coin, Palette::Gold(), 1.0f);
    }
    Chest(c, 122, 134, 56);
    for (int i = 0; i < 9; ++i) {
        Sparkle(p, rng.Range(80, 220), rng.Range(40, 120), rng.Range(1, 3), Palette::White());
    }
    // A question mark floats beside it: where is it?
    Shape mark(c.Width(), c.Height());
    mark.Capsule({214, 62}, {224, 56}, 5);
    mark.Capsule({224, 56}, {234, 62}, 5);
    mark.Capsule({234, 62}, {225, 74}, 5);
    mark.Capsule({225, 74}, {225, 80}, 5);
    mark.Circle(225, 89, 3.2f);
    p.Part(mark, Palette::Gold(), 1.0f);
    return c;
}

// The hero on the first hill at dawn, darts at the belt, the Forest ahead.
Canvas ComicPainter::Hero() const {
    Canvas c = Landscape(World::Forest, 120, kHeroWidth, kH);
    Painter p(c);
    const WorldPalette& forest = Palette::For(World::Forest);
    Shape hill(c.Width(), c.Height());
    hill.Ellipse(175, 168, 120, 44);
    p.Part(hill, forest.surface, 3.0f);
    const HeroPainter hero(HeroPainter::Heroes().front());
    const Canvas pose = hero.Animations().front().frames.front();
    const Canvas big = Enlarged(pose, 3);
    c.Blit(big, 175 - big.Width() / 2, 126 - big.Height());
    // A path of dots leads off to the right, into the trees.
    for (int i = 0; i < 6; ++i) {
        Shape dot(c.Width(), c.Height());
        dot.Circle(212.0f + static_cast<float>(i) * 8.0f, 124.0f - static_cast<float>(i) * 3.5f,
                   2.2f);
        p.Part(dot, Ramp::From(Palette::White(), Palette::Ink()), 1.0f);
    }
    return c;
}

// Forest, Desert and Lava side by side, one road across all three to the treasure.
Canvas ComicPainter::Worlds() const {
    Canvas c(kWorldsWidth, kH);
    constexpr World kWorlds[] = {World::Forest, World::Desert, World::Lava};
    const int part = kWorldsWidth / 3;
    for (int i = 0; i < 3; ++i) {
        const Canvas land = Landscape(kWorlds[i], 40 + 60 * i, part + 20, kH);
        // Each world's strip leans, its right edge a slanted cut like a torn map.
        for (int y = 0; y < kH; ++y) {
            const int lean = (kH - y) / 6;
            const int from = i == 0 ? 0 : part * i + lean;
            const int to = i == 2 ? kWorldsWidth : part * (i + 1) + lean;
            for (int x = from; x < to; ++x) {
                c.Set(x, y, land.At(std::clamp(x - part * i, 0, land.Width() - 1), y));
            }
        }
    }
    Painter p(c);
    for (int i = 1; i < 3; ++i) {
        for (int w = -1; w <= 1; ++w) {
            p.Line({static_cast<float>(part * i + kH / 6 + w), 0},
                   {static_cast<float>(part * i + w), static_cast<float>(kH)}, Palette::Ink());
        }
    }
    // The road: it starts at the hero's end and winds across to a chest at the far right.
    Rng rng(3);
    float y = 128;
    for (int x = 10; x < kWorldsWidth - 40; x += 12) {
        y = std::clamp(y + static_cast<float>(rng.Range(-4, 4)), 110.0f, 138.0f);
        Shape dash(c.Width(), c.Height());
        dash.Capsule({static_cast<float>(x), y}, {static_cast<float>(x + 5), y}, 3.0f);
        p.Part(dash, Ramp::From(Palette::White(), Palette::Ink()), 1.0f);
    }
    Chest(c, kWorldsWidth - 40, static_cast<int>(y) + 8, 26);
    Sparkle(p, kWorldsWidth - 27, static_cast<int>(y) - 24, 4, Palette::White());
    return c;
}

}  // namespace df::artgen

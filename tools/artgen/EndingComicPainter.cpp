/*
 * Composes the three panels of the ending from finished art and shapes of its own. Paint adds them
 * to the sheet; each panel starts with a full background, then layers scenery and figures over it
 * from back to front. The helpers supply cropped landscapes, the enlarged hero and the chest, and
 * their masks use the panel size, so they fit a canvas of exactly that size.
 */
#include "EndingComicPainter.h"

#include <algorithm>

#include "BackgroundPainter.h"
#include "HeroPainter.h"
#include "LateBossPainter.h"
#include "Painter.h"
#include "Palette.h"
#include "Rng.h"

namespace df::artgen {

namespace {

constexpr int kW = EndingComicPainter::kPanelWidth;
constexpr int kH = EndingComicPainter::kPanelHeight;

// Pixel art is enlarged by whole pixels so it stays crisp beside the panel's own drawing.
Canvas EndingEnlarged(const Canvas& src, int factor) {
    // Each source pixel becomes a block of factor by factor: with 3, columns 0 to 2 all read
    // source column 0. The factor must be positive.
    Canvas out(src.Width() * factor, src.Height() * factor);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            out.Set(x, y, src.At(x / factor, y / factor));
        }
    }
    return out;
}

Canvas EndingLandscape(World world, int x0) {
    const BackgroundPainter bg(world);
    Canvas layers(BackgroundPainter::kWidth, BackgroundPainter::kHeight);
    // Blitted from the farthest layer to the nearest, so near scenery covers the rest.
    layers.Blit(bg.Far(), 0, 0);
    layers.Blit(bg.Mid(), 0, 0);
    layers.Blit(bg.Near(), 0, 0);
    // Takes the bottom rows of the scene. x0 plus the panel width should stay within the
    // background's width.
    return layers.Crop(x0, BackgroundPainter::kHeight - kH, kW, kH);
}

Canvas EndingHero(int factor) {
    const HeroPainter hero(HeroPainter::Heroes().front());
    // The hero's still pose is the first frame of the first animation, so reordering the hero's
    // animations changes these panels. None of the lists may be empty, since front() on an empty
    // vector is undefined.
    return EndingEnlarged(hero.Animations().front().frames.front(), factor);
}

void EndingChest(Painter& p, float x, float y, float w) {
    // x is the left side and y the foot of the chest. With y 134 and w 50, h is 37.5: the body
    // starts near y 113 and the lid ends near y 102, which leaves a gap of about 11 pixels for the
    // open chest.
    const float h = w * 0.75f;
    Shape body(kW, kH);
    body.Rect(x, y - h * 0.55f, w, h * 0.55f);
    p.Part(body, Palette::Wood());
    Shape lid(kW, kH);
    lid.RoundRect(x - 2, y - h * 1.25f, w + 4, h * 0.4f, w * 0.15f);
    p.Part(lid, Palette::Wood());
    Shape gold(kW, kH);
    // Painted last, the gold fills part of that gap and spills over the body's front rim.
    gold.Ellipse(x + w * 0.5f, y - h * 0.58f, w * 0.48f, h * 0.16f);
    p.Part(gold, Palette::Gold(), 1.0f);
}

}  // namespace

void EndingComicPainter::Paint(SheetBuilder& sheet) const {
    const Pivot centre{0.5f, 0.5f};
    sheet.Add("fall", Fall(), centre);
    sheet.Add("treasure", Treasure(), centre);
    sheet.Add("home", Home(), centre);
}

// The bat tumbles into the lava it ruled, sparks flying.
Canvas EndingComicPainter::Fall() const {
    Canvas c = EndingLandscape(World::Lava, 60);
    Painter p(c);
    const Ramp lava = Ramp::From(Color::Rgb(0xFF7A1E), Palette::Ink());
    Shape pool(kW, kH);
    // The centre lies on the panel's bottom edge, so just the upper half shows, from y 124. At 300
    // wide it runs past both sides of the panel.
    pool.Ellipse(130, 150, 150, 26);
    p.Part(pool, lava, 2.0f);
    const Canvas bat = LateBossPainter::FallenBat().FlippedY();
    c.Blit(bat, 130 - bat.Width() / 2, 44);
    // The fixed seed keeps the sparks the same from run to run. They are painted last, over both
    // bat and pool.
    Rng rng(41);
    for (int i = 0; i < 16; ++i) {
        Shape spark(kW, kH);
        spark.Circle(static_cast<float>(rng.Range(60, 200)), static_cast<float>(rng.Range(96, 132)),
                     1.5f + static_cast<float>(i % 2));
        p.Fill(spark, Palette::Gold().light);
    }
    return c;
}

// At the end of the road the chest stands open, and the hero stands beside it.
Canvas EndingComicPainter::Treasure() const {
    Canvas c(kW, kH);
    for (int y = 0; y < kH; ++y) {
        // The blend depends on y alone, so it is worked out once per row.
        const Color row =
            Color::Rgb(0x1B1830).Mix(Color::Rgb(0x3A2A40), static_cast<float>(y) / kH);
        for (int x = 0; x < kW; ++x) {
            c.Set(x, y, row);
        }
    }
    Painter p(c);
    // Goes from the largest ring to the smallest while the dither gets denser, from 0.1 at ring 5
    // to 0.42 at ring 1, so the glow builds up towards the middle.
    for (int ring = 5; ring >= 1; --ring) {
        Shape halo(kW, kH);
        halo.Ellipse(150, 110, 20.0f * static_cast<float>(ring), 12.0f * static_cast<float>(ring));
        p.Dither(halo, Palette::Gold().light, 0.5f - 0.08f * static_cast<float>(ring));
    }
    Shape mound(kW, kH);
    mound.Ellipse(150, 140, 80, 16);
    p.Part(mound, Palette::Gold(), 2.0f);
    EndingChest(p, 126, 134, 50);
    const Canvas hero = EndingHero(3);
    // Placed by its lower edge: the hero's canvas ends at y 140 whatever its height.
    c.Blit(hero, 70 - hero.Width() / 2, 140 - hero.Height());
    return c;
}

// Home again over the first hill, the sun up and a bag of gold on the back.
Canvas EndingComicPainter::Home() const {
    Canvas c = EndingLandscape(World::Forest, 40);
    Painter p(c);
    Shape sun(kW, kH);
    sun.Circle(222, 64, 14);
    p.Part(sun, Palette::Gold(), 2.0f);
    const WorldPalette& forest = Palette::For(World::Forest);
    Shape hill(kW, kH);
    // The crest is at y 124 and the hero's canvas ends at y 126, so the hero stands slightly in
    // the hill and doesn't hover over it.
    hill.Ellipse(110, 168, 130, 44);
    p.Part(hill, forest.surface, 3.0f);
    const Canvas hero = EndingHero(3);
    c.Blit(hero, 110 - hero.Width() / 2, 126 - hero.Height());
    Shape bag(kW, kH);
    // The bag is 14 pixels left of the hero's middle and is painted after the hero, so it lies
    // over the figure.
    bag.Circle(96, 104, 11);
    p.Part(bag, Palette::Gold(), 1.5f);
    return c;
}

}  // namespace df::artgen

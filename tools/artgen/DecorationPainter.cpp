/*
 * Paints the small props of a world as 32 by 32 pixel tiles. Paint is the way in: it picks a set
 * by world, calls one builder per prop and has Decoration wrap the returned canvas as a named
 * tile. A builder works on a canvas of its own, gathers geometry in Shape masks and hands these to
 * a Painter that colours the canvas, so the order of calls inside a builder is the order from back
 * to front. World and palette are set at construction and then just read, so the builders don't
 * depend on one another.
 */
#include "DecorationPainter.h"

#include "Painter.h"

namespace df::artgen {
namespace {

constexpr int kSize = 32;
// Canvas y grows downwards and the last pixel row is 31, so a shape that ends at y 32 fills the
// tile right down to its bottom edge.
constexpr float kGround = 32.0f;

Tile Decoration(const std::string& name, Canvas image) {
    Tile t;
    t.name = name;
    t.kind = TileKind::Decoration;
    t.image = std::move(image);
    return t;
}

}  // namespace

// palette_ is a reference, so the palette that For returns must outlive this painter.
DecorationPainter::DecorationPainter(World world) : world_(world), palette_(Palette::For(world)) {}

// The blades are merged into one mask before the single Part call, so the overlapping triangles
// are coloured as one tuft. The ramp comes from the caller, which lets two worlds share the shape.
Canvas DecorationPainter::GrassTuft(const Ramp& ramp) const {
    Canvas c(kSize, kSize);
    Painter p(c);
    struct Blade {
        Vec2 tip;
        float base;
    };
    static constexpr Blade kBlades[] = {
        {{9, 20}, 12}, {{13, 15}, 14}, {{17, 13}, 16}, {{22, 17}, 18}, {{25, 22}, 20}};
    Shape all(kSize, kSize);
    for (const Blade& b : kBlades) {
        // A blade is 5 wide at the ground. The first runs from x 9.5 to 14.5 and the second from
        // 11.5 to 16.5, so neighbours overlap and leave no gap at the foot.
        all.Polygon({{b.base - 2.5f, kGround}, b.tip, {b.base + 2.5f, kGround}});
    }
    p.Part(all, ramp, 1.5f);
    return c;
}

Canvas DecorationPainter::Flower() const {
    Canvas c(kSize, kSize);
    Painter p(c);
    Shape stem(kSize, kSize);
    stem.Capsule({16, 14}, {16, kGround}, 2);
    Shape leaves(kSize, kSize);
    leaves.Ellipse(12, 25, 4, 2).Ellipse(20, 22, 4, 2);
    // Stem and leaves are joined to share one Part call. This has to come before the flower head,
    // which lies over the top end of the stem near y 14.
    Shape greens = stem;
    greens.Add(leaves);
    p.Part(greens, palette_.foliage, 1.5f);
    Shape petals(kSize, kSize);
    // The bound must match the number of entries in kPetals; a larger one would read past the
    // array.
    for (int i = 0; i < 5; ++i) {
        static constexpr Vec2 kPetals[] = {{16, 7}, {21, 10}, {19, 16}, {13, 16}, {11, 10}};
        petals.Circle(kPetals[i].x, kPetals[i].y, 3.2f);
    }
    p.Part(petals, palette_.accent, 2.0f);
    Shape heart(kSize, kSize);
    // The petal centres average to about (16, 11.8), so this circle closes the gap in the middle
    // of the ring. It must be painted after the petals.
    heart.Circle(16, 11.5f, 2.5f);
    p.Part(heart, Palette::Gold(), 1.0f);
    return c;
}

Canvas DecorationPainter::Rock(bool glowing) const {
    Canvas c(kSize, kSize);
    Painter p(c);
    Shape rock(kSize, kSize);
    // The ellipses make a large and a small hump. The rectangle fills x 4 to 29 from y 26 down, so
    // the rock meets the ground on a flat foot and not on two curves.
    rock.Ellipse(14, 25, 10, 8).Ellipse(22, 27, 7, 5).Rect(4, 26, 25, 6);
    rock.Rect(0, kGround, kSize, 4, false);
    p.Outline(rock, palette_.outline);
    p.Sphere(rock, {15, 25}, 11, palette_.stone);
    // The glow takes precedence over the moss, and a desert rock, which is neither glowing nor in
    // the forest, stays bare stone.
    if (glowing) {
        p.Line({10, 22}, {14, 26}, palette_.glow);
        p.Line({14, 26}, {13, 30}, palette_.liquid.shade);
    } else if (world_ == World::Forest) {
        Shape moss(kSize, kSize);
        moss.Ellipse(12, 18, 6, 2.5f);
        // Clipping has to come before the fill: the moss spans y 15.5 to 20.5 while the rock
        // starts at y 17, so without it green would float above the stone.
        moss.Intersect(rock);
        p.Fill(moss, palette_.foliage.base);
    }
    return c;
}

Canvas DecorationPainter::Bush() const {
    Canvas c(kSize, kSize);
    Painter p(c);
    struct Puff {
        float x, y, r;
    };
    // The array order is also the painting order, so the middle puff, being last, lies in front of
    // the other two.
    static constexpr Puff kPuffs[] = {{9, 24, 7}, {23, 24, 7}, {16, 19, 8}};
    Shape all(kSize, kSize);
    for (const Puff& b : kPuffs) {
        all.Circle(b.x, b.y, b.r);
    }
    all.Rect(4, 24, 24, 8);
    all.Rect(0, kGround, kSize, 4, false);
    // The outline goes round the union of the puffs before they are shaded one by one. Outlining
    // them singly would draw lines through the inside of the bush.
    p.Outline(all, palette_.outline);
    for (const Puff& b : kPuffs) {
        Shape puff(kSize, kSize);
        puff.Circle(b.x, b.y, b.r);
        puff.Intersect(all);
        p.Sphere(puff, {b.x, b.y}, b.r, palette_.foliage);
    }
    static constexpr Vec2 kBerries[] = {{11, 22}, {20, 17}, {24, 26}};
    for (const Vec2& b : kBerries) {
        // A berry is two pixels: the base red at its position and a light one diagonally up and
        // left. The first gives (11, 22) and (10, 21).
        c.Set(static_cast<int>(b.x), static_cast<int>(b.y), Palette::Red().base);
        c.Set(static_cast<int>(b.x) - 1, static_cast<int>(b.y) - 1, Palette::Red().light);
    }
    return c;
}

Canvas DecorationPainter::Mushroom() const {
    Canvas c(kSize, kSize);
    Painter p(c);
    Shape stem(kSize, kSize);
    stem.RoundRect(12, 16, 8, 16, 2);
    p.Part(stem, Ramp::From(Color::Rgb(0xF0E4CC), palette_.outline), 1.5f);
    Shape cap(kSize, kSize);
    // Passing false clears the rectangle. The ellipse spans y 8 to 24 and everything from y 17
    // down is cut off, which leaves a dome with a flat underside. The stem starts at y 16 and is
    // painted earlier, so the cap covers the join.
    cap.Ellipse(16, 16, 11, 8).Rect(0, 17, kSize, 10, false);
    p.Outline(cap, palette_.outline);
    p.Sphere(cap, {16, 14}, 11, Palette::Red());
    static constexpr Vec2 kSpots[] = {{11, 12}, {18, 10}, {22, 14}};
    for (const Vec2& s : kSpots) {
        Shape spot(kSize, kSize);
        spot.Circle(s.x, s.y, 1.6f);
        p.Fill(spot, Palette::White());
    }
    return c;
}

Canvas DecorationPainter::Stump() const {
    Canvas c(kSize, kSize);
    Painter p(c);
    Shape trunk(kSize, kSize);
    // The block spans x 8 to 24. The two triangles add roots that widen the foot to x 5 on the
    // left and x 27 on the right.
    trunk.Rect(8, 19, 16, 13).Polygon({{5, kGround}, {9, 26}, {9, kGround}});
    trunk.Polygon({{27, kGround}, {23, 26}, {23, kGround}});
    p.Part(trunk, palette_.wood, 2.0f);
    // Runs for y 22, 25 and 28. The second column sits one row lower, so the bark marks are
    // staggered.
    for (int y = 22; y < 31; y += 3) {
        c.Set(12, y, palette_.wood.dark);
        c.Set(18, y + 1, palette_.wood.dark);
    }
    Shape top(kSize, kSize);
    // The cut face spans y 16 to 22 round the trunk's upper edge at y 19, so it must be painted
    // after the trunk to hide that edge.
    top.Ellipse(16, 19, 8, 3);
    p.Part(top, Ramp::From(Color::Rgb(0xE8C48C), palette_.outline), 1.0f);
    Shape ring(kSize, kSize);
    ring.Ellipse(16, 19, 4, 1.5f);
    p.Outline(ring, palette_.wood.shade);
    return c;
}

Canvas DecorationPainter::Cactus() const {
    Canvas c(kSize, kSize);
    Painter p(c);
    Shape body(kSize, kSize);
    // Column, arms and the short bars that join them form one mask, so no seam shows where an arm
    // meets the column. The left bar, for instance, reaches x 14, two pixels inside the column's
    // left side at x 12.
    body.RoundRect(12, 4, 8, 28, 4);
    body.RoundRect(4, 10, 6, 12, 3).Rect(6, 18, 8, 4);
    body.RoundRect(22, 6, 6, 12, 3).Rect(18, 14, 8, 4);
    p.Part(body, palette_.foliage, 2.0f);
    // The last pass is y 28, which puts the light spine on row 30, still inside the tile.
    for (int y = 8; y < 30; y += 4) {
        c.Set(15, y, palette_.foliage.dark);
        c.Set(17, y + 2, palette_.foliage.light);
    }
    Shape flower(kSize, kSize);
    flower.Circle(16, 4, 2.5f);
    p.Part(flower, Ramp::From(Color::Rgb(0xFF6E9A), palette_.outline), 1.0f);
    return c;
}

Canvas DecorationPainter::BarrelCactus() const {
    Canvas c(kSize, kSize);
    Painter p(c);
    Shape body(kSize, kSize);
    body.Ellipse(16, 24, 9, 9).Rect(0, kGround, kSize, 4, false);
    p.Outline(body, palette_.outline);
    p.Sphere(body, {16, 24}, 9, palette_.foliage);
    // Draws ribs at x 10, 14, 18 and 22. They come after the sphere shading, which would otherwise
    // cover them.
    for (int x = 10; x <= 22; x += 4) {
        p.Line({static_cast<float>(x), 18}, {static_cast<float>(x), 31}, palette_.foliage.shade);
    }
    static constexpr Vec2 kPetals[] = {{13, 15}, {16, 14}, {19, 15}};
    for (const Vec2& v : kPetals) {
        Shape petal(kSize, kSize);
        petal.Circle(v.x, v.y, 1.8f);
        // A Part call per petal keeps the three apart as they overlap; one merged mask would turn
        // them into a single blob.
        p.Part(petal, Ramp::From(Color::Rgb(0xFFD040), palette_.outline), 1.0f);
    }
    return c;
}

Canvas DecorationPainter::Skull() const {
    Canvas c(kSize, kSize);
    Painter p(c);
    Shape skull(kSize, kSize);
    skull.Ellipse(16, 22, 8, 7).RoundRect(11, 25, 10, 7, 2);
    // The horns join the mask before the Part call, so they are coloured in one piece with the
    // skull.
    if (world_ == World::Desert) {
        // Horns make it a steer's skull, sun-bleached.
        skull.Polygon({{9, 18}, {2, 12}, {3, 17}, {9, 21}});
        skull.Polygon({{23, 18}, {30, 12}, {29, 17}, {23, 21}});
    }
    p.Part(skull, palette_.accent, 2.0f);
    Shape eyes(kSize, kSize);
    eyes.Ellipse(12.5f, 22, 2, 2.2f).Ellipse(19.5f, 22, 2, 2.2f);
    p.Fill(eyes, palette_.outline);
    c.Set(16, 27, palette_.outline);
    for (int x = 13; x <= 19; x += 2) {
        c.Set(x, 30, palette_.accent.dark);
    }
    // These pixels fall inside the eye sockets, so they have to be set after the sockets are
    // filled.
    if (world_ == World::Lava) {
        c.Set(12, 22, palette_.glow);
        c.Set(19, 22, palette_.glow);
    }
    return c;
}

Canvas DecorationPainter::Bones() const {
    Canvas c(kSize, kSize);
    Painter p(c);
    Shape bones(kSize, kSize);
    bones.Capsule({7, 29}, {25, 23}, 3).Capsule({9, 22}, {24, 29}, 3);
    // Two circles set off diagonally make the knob at a bone's end: (7, 29) gets one at (6, 28)
    // and one at (8, 30). The points repeat the capsule ends above and must be changed along with
    // them.
    for (const Vec2& end : {Vec2{7, 29}, Vec2{25, 23}, Vec2{9, 22}, Vec2{24, 29}}) {
        bones.Circle(end.x - 1, end.y - 1, 2).Circle(end.x + 1, end.y + 1, 2);
    }
    bones.Rect(0, kGround, kSize, 4, false);
    p.Part(bones, palette_.accent, 1.5f);
    return c;
}

Canvas DecorationPainter::Crystal(bool cluster) const {
    Canvas c(kSize, kSize);
    Painter p(c);
    struct Shard {
        float x, w, h, lean;
    };
    // The fields are ground position, width, height and sideways lean of the tip. Later shards
    // cover earlier ones, so the tall middle one of the cluster comes last.
    const std::vector<Shard> shards =
        cluster ? std::vector<Shard>{{9, 6, 14, -3}, {23, 6, 12, 3}, {16, 8, 24, 0}}
                : std::vector<Shard>{{16, 7, 14, 1}};
    const Ramp& ramp = palette_.foliage;
    for (const Shard& s : shards) {
        const float top = kGround - s.h;
        Shape shard(kSize, kSize);
        // A five-sided shard whose shoulders take half the lean. For {9, 6, 14, -3} the tip is at
        // (6, 18) and the shoulders are at (4.5, 22) and (10.5, 22).
        shard.Polygon({{s.x - s.w / 2, kGround},
                       {s.x - s.w / 2 + s.lean * 0.5f, top + 4},
                       {s.x + s.lean, top},
                       {s.x + s.w / 2 + s.lean * 0.5f, top + 4},
                       {s.x + s.w / 2, kGround}});
        p.Outline(shard, ramp.outline);
        // Faceted: a lit left face, a mid face and a dark right face.
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (!shard.Has(x, y)) {
                    continue;
                }
                // The centre line leans with the shard: it is s.x at the ground and s.x + s.lean
                // at the tip. rel is then the distance from it in half widths. In the tall shard,
                // with centre 16 and half width 4, pixel 14 gives -0.375 and is light, 15 and 16
                // are mid, and 17 gives 0.375 and is dark.
                const float centre = s.x + s.lean * (kGround - static_cast<float>(y)) / s.h;
                const float rel = (static_cast<float>(x) + 0.5f - centre) / (s.w / 2);
                Color tone = rel < -0.35f ? ramp.light : (rel < 0.3f ? ramp.base : ramp.shade);
                c.Set(x, y, tone);
            }
        }
        // One glint left of the tip and level with the shoulders, set after the facets so that
        // they don't overwrite it; for the tall shard it is at (15, 12).
        c.Set(static_cast<int>(s.x + s.lean) - 1, static_cast<int>(top) + 4, Palette::White());
    }
    return c;
}

Canvas DecorationPainter::LavaBubble() const {
    Canvas c(kSize, kSize);
    Painter p(c);
    const Ramp& lava = palette_.liquid;
    Shape pool(kSize, kSize);
    pool.Ellipse(16, 30, 13, 4).Rect(0, kGround, kSize, 4, false);
    p.Part(pool, lava, 1.5f);
    Shape big(kSize, kSize);
    big.Circle(14, 21, 6);
    p.Outline(big, lava.dark);
    p.Sphere(big, {14, 21}, 6, lava);
    Shape small(kSize, kSize);
    small.Circle(23, 13, 3);
    p.Outline(small, lava.dark);
    p.Sphere(small, {23, 13}, 3, lava);
    // The foam pixels sit up and left of the bubble centres and go on last, over the shading.
    c.Set(12, 18, palette_.liquidFoam);
    c.Set(22, 12, palette_.liquidFoam);
    return c;
}

Canvas DecorationPainter::EmberVent() const {
    Canvas c(kSize, kSize);
    Painter p(c);
    Shape cone(kSize, kSize);
    cone.Polygon({{4, kGround}, {12, 18}, {20, 18}, {28, kGround}});
    p.Part(cone, palette_.stone, 2.0f);
    Shape mouth(kSize, kSize);
    // The mouth lies across the cone's flat top, which runs from x 12 to 20 at y 18, and so has to
    // follow the cone.
    mouth.Ellipse(16, 18.5f, 4, 1.5f);
    p.Fill(mouth, palette_.glow);
    static constexpr Vec2 kEmbers[] = {{15, 13}, {18, 9}, {13, 6}, {17, 3}};
    for (size_t i = 0; i < std::size(kEmbers); ++i) {
        const Color ember = i % 2 ? palette_.liquid.light : palette_.glow;
        c.Set(static_cast<int>(kEmbers[i].x), static_cast<int>(kEmbers[i].y), ember);
    }
    return c;
}

std::vector<Tile> DecorationPainter::Paint() const {
    // Each branch returns six tiles, the number kCount declares, so a prop added to one world
    // means changing the others and the constant. A world without its own case gets the forest
    // set.
    switch (world_) {
        case World::Desert:
            return {Decoration("dry_tuft", GrassTuft(palette_.surface)),
                    Decoration("cactus", Cactus()),
                    Decoration("rock", Rock(false)),
                    Decoration("skull", Skull()),
                    Decoration("barrel_cactus", BarrelCactus()),
                    Decoration("bones", Bones())};
        case World::Lava:
            return {Decoration("rock", Rock(true)),
                    Decoration("crystal", Crystal(true)),
                    Decoration("lava_bubble", LavaBubble()),
                    Decoration("skull", Skull()),
                    Decoration("crystal_small", Crystal(false)),
                    Decoration("ember_vent", EmberVent())};
        default:
            return {Decoration("grass_tuft", GrassTuft(palette_.surface)),
                    Decoration("flower", Flower()),
                    Decoration("rock", Rock(false)),
                    Decoration("bush", Bush()),
                    Decoration("mushroom", Mushroom()),
                    Decoration("stump", Stump())};
    }
}

}  // namespace df::artgen

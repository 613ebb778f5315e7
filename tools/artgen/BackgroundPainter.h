#pragma once

#include "Canvas.h"
#include "Palette.h"

namespace df::artgen {

// The three parallax layers of a world. Each is drawn across several periods of a wrap-around
// world and must repeat exactly, which proves it tiles horizontally.
class BackgroundPainter {
  public:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 256;

    explicit BackgroundPainter(World world);

    Canvas Far() const;   // opaque sky with the farthest scenery
    Canvas Mid() const;   // hills, dunes or volcanoes, clear above
    Canvas Near() const;  // trees, rocks or spires, clear above
    // The world chooser's picture of the world: the three layers stacked, cut to the card.
    Canvas Card() const;
    static constexpr int kCardWidth = 236;
    static constexpr int kCardHeight = 200;

    // Throws ArtError unless the wide drawing repeats exactly every width, then keeps one period.
    static Canvas OnePeriod(const Canvas& periods, const std::string& what);

  private:
    void Sky(Canvas& c) const;
    void Clouds(Canvas& c, Color light, Color shade, int count, int top) const;
    void Mountains(Canvas& c) const;
    void Hills(Canvas& c) const;
    void Dunes(Canvas& c) const;
    void Volcanoes(Canvas& c) const;
    void Trees(Canvas& c) const;
    void Buttes(Canvas& c) const;
    void Spires(Canvas& c) const;

    World world_;
    const WorldPalette& palette_;
};

}  // namespace df::artgen

#pragma once

#include <string>

#include "Color.h"
#include "Ramp.h"

namespace df::artgen {

enum class World { Forest, Desert, Lava };

// The colours of one world: terrain materials first, then the parallax backdrop from the
// sky (farthest) to the nearest layer.
struct WorldPalette {
    std::string name;
    Color outline;
    Ramp surface;  // grass, sand, basalt crust
    Ramp ground;   // dirt, sandstone, basalt
    Color groundSpeck;
    Ramp stone;
    Ramp wood;
    Ramp liquid;
    Color liquidFoam;
    std::uint8_t liquidAlpha;
    Ramp foliage;  // leaves, cactus, crystal
    Ramp accent;   // petals, bone, glow
    Color glow;

    Color skyTop;
    Color skyBottom;
    Color far;
    Color farLight;
    Color mid;
    Color midLight;
    Color midDark;
    Color near;
    Color nearLight;
    Color nearDark;
};

// The shared inks and each world's palette.
class Palette {
  public:
    static const WorldPalette& For(World world);

    // One outline for characters, items and UI so they read as one set.
    static constexpr Color Ink() { return Color::Rgb(0x231B2E); }
    static constexpr Color White() { return Color::Rgb(0xFFF8EC); }
    static Ramp Gold();
    static Ramp Silver();
    static Ramp Red();
    static Ramp Blue();
    static Ramp Green();
    static Ramp Wood();
    static Ramp Skin();
    static Ramp Purple();
};

}  // namespace df::artgen

/*
 * Holds the colour tables that the painters draw from. Each world has a maker that fills a
 * WorldPalette, and Palette::For builds the three once and hands out references to them. The ramps
 * shared by characters and items are built afresh on each call and end in the common Ink, while a
 * world's ramps end in that world's own ink, so terrain and characters carry slightly different
 * outlines.
 */
#include "Palette.h"

namespace df::artgen {

namespace {

WorldPalette MakeForest() {
    // One ink serves as the palette's outline and as the last entry of each ramp below, so
    // changing it here recolours the outlines of the whole world together.
    const Color ink = Color::Rgb(0x22202A);
    // Nothing is preset here: liquidAlpha has no default in the struct, so a maker that skips it
    // would return an indeterminate value.
    WorldPalette p;
    p.name = "forest";
    p.outline = ink;
    // Ramp entries are positional and run from the brightest tone to the darkest, with the ink
    // last. All five are plain colours, so two swapped entries still compile and only show up as
    // inverted shading.
    p.surface = Ramp{Color::Rgb(0xA8E05A), Color::Rgb(0x5DB83C), Color::Rgb(0x3A8C3A),
                     Color::Rgb(0x25603A), ink};
    p.ground = Ramp{Color::Rgb(0xB98452), Color::Rgb(0x8C5A36), Color::Rgb(0x6A412C),
                    Color::Rgb(0x4A2C24), ink};
    // Sits between the ground's shade and dark tones, so specks read as small pits in the dirt.
    // The desert follows the same rule.
    p.groundSpeck = Color::Rgb(0x5A3828);
    p.stone = Ramp{Color::Rgb(0xC2C6C8), Color::Rgb(0x8E949C), Color::Rgb(0x686C7C),
                   Color::Rgb(0x484A5C), ink};
    p.wood = Ramp{Color::Rgb(0xE0A868), Color::Rgb(0xB0743E), Color::Rgb(0x84522E),
                  Color::Rgb(0x5C3424), ink};
    p.liquid = Ramp{Color::Rgb(0x9CE4FF), Color::Rgb(0x48A8E8), Color::Rgb(0x2E78C8),
                    Color::Rgb(0x2454A0), ink};
    p.liquidFoam = Color::Rgb(0xE8FAFF);
    // Out of 255, so the water is about 78 percent opaque and lets some of what lies behind it
    // show through.
    p.liquidAlpha = 200;
    p.foliage = Ramp{Color::Rgb(0x8ED452), Color::Rgb(0x4CA040), Color::Rgb(0x2F7A3C),
                     Color::Rgb(0x1F5436), ink};
    p.accent = Ramp{Color::Rgb(0xFFC4DC), Color::Rgb(0xFF74A8), Color::Rgb(0xD84884),
                    Color::Rgb(0x9C2C6C), ink};
    p.glow = Color::Rgb(0xFFE060);
    // The sky runs from a deeper tone at the top to a paler or brighter one at the bottom in each
    // world. The mid and near layers have a light and a dark variant around their base colour,
    // while the far layer has only a light one.
    p.skyTop = Color::Rgb(0x4AA8EC);
    p.skyBottom = Color::Rgb(0xCDF2FF);
    p.far = Color::Rgb(0x84B4D4);
    p.farLight = Color::Rgb(0xB0D8EC);
    p.mid = Color::Rgb(0x5EA650);
    p.midLight = Color::Rgb(0x8CCC5C);
    p.midDark = Color::Rgb(0x3E8048);
    p.near = Color::Rgb(0x2E7A40);
    p.nearLight = Color::Rgb(0x4CA04A);
    p.nearDark = Color::Rgb(0x1E5234);
    return p;
}

WorldPalette MakeDesert() {
    const Color ink = Color::Rgb(0x2E1E24);
    WorldPalette p;
    p.name = "desert";
    p.outline = ink;
    p.surface = Ramp{Color::Rgb(0xFFEAA8), Color::Rgb(0xF2CC74), Color::Rgb(0xD8A456),
                     Color::Rgb(0xB07C44), ink};
    p.ground = Ramp{Color::Rgb(0xEDA466), Color::Rgb(0xD0824A), Color::Rgb(0xA85E3A),
                    Color::Rgb(0x7C402E), ink};
    p.groundSpeck = Color::Rgb(0x9A5434);
    p.stone = Ramp{Color::Rgb(0xF0CC96), Color::Rgb(0xCC9E6A), Color::Rgb(0xA07450),
                   Color::Rgb(0x74503C), ink};
    p.wood = Ramp{Color::Rgb(0xD8A060), Color::Rgb(0xA46C3C), Color::Rgb(0x7A4A2C),
                  Color::Rgb(0x543022), ink};
    p.liquid = Ramp{Color::Rgb(0xA8F4EC), Color::Rgb(0x40C0C8), Color::Rgb(0x2A90B0),
                    Color::Rgb(0x22648C), ink};
    p.liquidFoam = Color::Rgb(0xF0FFF8);
    // Slightly denser than the forest's water, at about 82 percent.
    p.liquidAlpha = 210;
    p.foliage = Ramp{Color::Rgb(0xA8D46A), Color::Rgb(0x66A848), Color::Rgb(0x44803C),
                     Color::Rgb(0x2C5832), ink};
    p.accent = Ramp{Color::Rgb(0xFFFAEC), Color::Rgb(0xEEE0C4), Color::Rgb(0xC8B494),
                    Color::Rgb(0x94826C), ink};
    p.glow = Color::Rgb(0xFF6E5A);
    p.skyTop = Color::Rgb(0x5CB8EC);
    p.skyBottom = Color::Rgb(0xFFE8B8);
    p.far = Color::Rgb(0xE4AE84);
    p.farLight = Color::Rgb(0xF4CCA0);
    p.mid = Color::Rgb(0xECB868);
    p.midLight = Color::Rgb(0xFAD890);
    p.midDark = Color::Rgb(0xC88C4C);
    p.near = Color::Rgb(0xB8603C);
    p.nearLight = Color::Rgb(0xDC8454);
    p.nearDark = Color::Rgb(0x86402E);
    return p;
}

WorldPalette MakeLava() {
    const Color ink = Color::Rgb(0x140E16);
    WorldPalette p;
    p.name = "lava";
    p.outline = ink;
    p.surface = Ramp{Color::Rgb(0x9A8498), Color::Rgb(0x6E5A70), Color::Rgb(0x4E3E54),
                     Color::Rgb(0x362A3C), ink};
    p.ground = Ramp{Color::Rgb(0x5C4858), Color::Rgb(0x3E3040), Color::Rgb(0x2E2232),
                    Color::Rgb(0x201824), ink};
    // Unlike in the other two worlds, the speck is lighter than the ground's base tone, because a
    // darker one would hardly show on rock this dark.
    p.groundSpeck = Color::Rgb(0x4E3C4C);
    p.stone = Ramp{Color::Rgb(0x8A7A88), Color::Rgb(0x625264), Color::Rgb(0x46384A),
                   Color::Rgb(0x302634), ink};
    p.wood = Ramp{Color::Rgb(0x9C9498), Color::Rgb(0x6C6470), Color::Rgb(0x4C4452),
                  Color::Rgb(0x322C38), ink};
    p.liquid = Ramp{Color::Rgb(0xFFF07A), Color::Rgb(0xFFA22A), Color::Rgb(0xF0601C),
                    Color::Rgb(0xB8321C), ink};
    p.liquidFoam = Color::Rgb(0xFFFCC8);
    // Fully opaque: nothing behind the lava shows through, unlike the water of the other worlds.
    p.liquidAlpha = 255;
    p.foliage = Ramp{Color::Rgb(0xF4B0FF), Color::Rgb(0xC868F0), Color::Rgb(0x8C3CC8),
                     Color::Rgb(0x5C248C), ink};
    // LavaPainter takes the embers from this ramp's light tone and the haze from glow below, so
    // editing either also changes the lava_glow sprite.
    p.accent = Ramp{Color::Rgb(0xF4E8DC), Color::Rgb(0xD8C8BC), Color::Rgb(0xA89494),
                    Color::Rgb(0x786270), ink};
    p.glow = Color::Rgb(0xFF8A22);
    p.skyTop = Color::Rgb(0x1C1024);
    p.skyBottom = Color::Rgb(0xB8421E);
    p.far = Color::Rgb(0x4A2230);
    p.farLight = Color::Rgb(0x6E3038);
    p.mid = Color::Rgb(0x30202C);
    p.midLight = Color::Rgb(0x4A2E38);
    p.midDark = Color::Rgb(0x221622);
    p.near = Color::Rgb(0x1E1620);
    p.nearLight = Color::Rgb(0x3A2A36);
    p.nearDark = Color::Rgb(0x120C14);
    return p;
}

}  // namespace

// The first call builds all three palettes, whichever world it asks for, and later calls only pick
// one. The statics live until the program ends, so callers may keep the reference. Forest has no
// case of its own: it shares the default with any value not listed, so a new world needs both a
// static and a case here or it silently comes out as forest.
const WorldPalette& Palette::For(World world) {
    static const WorldPalette forest = MakeForest();
    static const WorldPalette desert = MakeDesert();
    static const WorldPalette lava = MakeLava();
    switch (world) {
        case World::Desert:
            return desert;
        case World::Lava:
            return lava;
        default:
            return forest;
    }
}

// Returned by value, so a caller can dim or alter its copy without touching anyone else's.
Ramp Palette::Gold() {
    return Ramp{Color::Rgb(0xFFF4A0), Color::Rgb(0xFFCC30), Color::Rgb(0xE09418),
                Color::Rgb(0xA8601C), Ink()};
}
// The light tone is pure white, brighter and cooler than Palette::White, which leans towards
// cream.
Ramp Palette::Silver() {
    return Ramp{Color::Rgb(0xFFFFFF), Color::Rgb(0xC8D0DC), Color::Rgb(0x8C98B0),
                Color::Rgb(0x5C6480), Ink()};
}
Ramp Palette::Red() {
    return Ramp{Color::Rgb(0xFF8C7C), Color::Rgb(0xE8403C), Color::Rgb(0xB42838),
                Color::Rgb(0x7C1C34), Ink()};
}
Ramp Palette::Blue() {
    return Ramp{Color::Rgb(0x8CD4FF), Color::Rgb(0x3C8CE8), Color::Rgb(0x2A5CC0),
                Color::Rgb(0x243C88), Ink()};
}
Ramp Palette::Green() {
    return Ramp{Color::Rgb(0xB4F07C), Color::Rgb(0x5CC848), Color::Rgb(0x32943C),
                Color::Rgb(0x1E6234), Ink()};
}
// Separate from the wood ramp of each WorldPalette: this one is for things characters carry, such
// as the club, musket and staff, and stays the same in every world.
Ramp Palette::Wood() {
    return Ramp{Color::Rgb(0xE8B070), Color::Rgb(0xB8783E), Color::Rgb(0x8A5230),
                Color::Rgb(0x5E3424), Ink()};
}
Ramp Palette::Skin() {
    return Ramp{Color::Rgb(0xFFE8CC), Color::Rgb(0xF8C89C), Color::Rgb(0xD89878),
                Color::Rgb(0xA86A5C), Ink()};
}
Ramp Palette::Purple() {
    return Ramp{Color::Rgb(0xE4B4FF), Color::Rgb(0xA864E8), Color::Rgb(0x7440C0),
                Color::Rgb(0x4C2888), Ink()};
}

}  // namespace df::artgen

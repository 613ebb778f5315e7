#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Vec2.h"

namespace df::artgen {

// What a tile is to the game; also its Tiled `type`.
enum class TileKind { Solid, Slope, Through, Hazard, Liquid, Decoration };

// One tile of a world's tileset: its art and the collision the level editor shows.
struct Tile {
    std::string name;
    TileKind kind = TileKind::Decoration;
    // Collision polygon in tile pixels, clockwise from the top left; empty for none.
    std::vector<Vec2> collision;
    // The polygon is an axis-aligned rectangle and is written as one.
    bool collisionIsRect = false;
    // Tile ids of an animation that starts on this tile; empty for still tiles.
    std::vector<int> animation;
    int animationFrameMs = 0;
    // For liquids: "water" or "lava".
    std::string liquid;
    Canvas image;
};

}  // namespace df::artgen

#pragma once

#include <vector>

#include "platform/tiled/TiledPoint.h"
#include "platform/tiled/TiledTileRef.h"

namespace df {

// The little geometry the loader needs, in Tiled's pixel frame (y down) unless said otherwise.
class TiledGeometry {
  public:
    // Rotates about the origin by the editor's rotation (degrees, clockwise on screen).
    static TiledPoint Rotate(TiledPoint point, float degrees);
    // Maps a point of a tile image of `size` as a flipped cell shows it: diagonal flip (x and y
    // swapped) first, then horizontal, then vertical, as the editor draws it.
    static TiledPoint Flip(TiledPoint point, TiledPoint size, const TiledTileRef& tile);
    // The size a flipped cell's image covers (a diagonal flip swaps it).
    static TiledPoint FlippedSize(TiledPoint size, const TiledTileRef& tile);
    // Twice the signed area; positive when counter-clockwise in a y-up frame.
    static float DoubleArea(const std::vector<TiledPoint>& points);
    // Reverses clockwise point lists (y-up frame).
    static void MakeCounterClockwise(std::vector<TiledPoint>& points);
};

}  // namespace df

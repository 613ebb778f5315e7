/*
 * Point arithmetic for placing, flipping and winding shapes. The functions are independent of each
 * other, except that Flip() relies on FlippedSize() and MakeCounterClockwise() on DoubleArea().
 */
#include "platform/tiled/TiledGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace df {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

TiledPoint TiledGeometry::Rotate(TiledPoint point, float degrees) {
    if (degrees == 0.0f) {
        return point;
    }
    const float radians = degrees * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // With y down this standard rotation turns clockwise on screen.
    return {point.x * c - point.y * s, point.x * s + point.y * c};
}

TiledPoint TiledGeometry::FlippedSize(TiledPoint size, const TiledTileRef& tile) {
    return tile.flipDiagonal ? TiledPoint{size.y, size.x} : size;
}

TiledPoint TiledGeometry::Flip(TiledPoint point, TiledPoint size, const TiledTileRef& tile) {
    // The mirrors below run after the swap, so they need the swapped size. In a 16 x 32 image with
    // diagonal and horizontal flips, (2, 10) becomes (10, 2), then x = 32 - 10 = 22.
    const TiledPoint shown = FlippedSize(size, tile);
    if (tile.flipDiagonal) {
        std::swap(point.x, point.y);
    }
    if (tile.flipHorizontal) {
        point.x = shown.x - point.x;
    }
    if (tile.flipVertical) {
        point.y = shown.y - point.y;
    }
    return point;
}

float TiledGeometry::DoubleArea(const std::vector<TiledPoint>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TiledPoint& a = points[i];
        // The modulo joins the last point back to the first, closing the outline. An empty list
        // never gets here and has area 0.
        const TiledPoint& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

void TiledGeometry::MakeCounterClockwise(std::vector<TiledPoint>& points) {
    if (DoubleArea(points) < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
}

}  // namespace df

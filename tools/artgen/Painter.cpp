/*
 * Turns Shape masks into coloured pixels on the one canvas that the Painter holds by reference.
 * The shape-based painters share ForBox to walk the mask's bounding box, then choose a tone per
 * pixel: flat, from the nearby edge, from the distance to a highlight, or by a dither threshold.
 * Part combines Outline and Shaded. Pixels are blended as they are drawn, so the order of calls is
 * the depth order and later shapes cover earlier ones.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace df::artgen {
namespace {

// Points from a pixel towards the light, with negative y being up. Its length is close to 1, so
// the facing thresholds below act as cosines.
constexpr float kLightX = -0.55f;
constexpr float kLightY = -0.83f;
constexpr float kLitFacing = 0.45f;
constexpr float kShadeFacing = -0.2f;
constexpr float kDarkFacing = -0.55f;

}  // namespace

float Painter::Bayer(int x, int y) {
    static constexpr int kMatrix[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step keeps thresholds between 0.03125 and 0.96875, so a density of 0 draws nothing
    // and 1 fills the shape. The mask by 3 also wraps negative coordinates.
    return (static_cast<float>(kMatrix[y & 3][x & 3]) + 0.5f) / 16.0f;
}

namespace {

// Runs `f(x, y)` over the shape's bounding box, clipped to the shape.
template <typename F>
void ForBox(const Shape& shape, F f) {
    const Shape::Box b = shape.Bounds();
    for (int y = std::max(0, b.y0); y <= std::min(shape.Height() - 1, b.y1); ++y) {
        for (int x = std::max(0, b.x0); x <= std::min(shape.Width() - 1, b.x1); ++x) {
            f(x, y);
        }
    }
}

}  // namespace

void Painter::Fill(const Shape& shape, Color c) {
    ForBox(shape, [&](int x, int y) {
        if (shape.Has(x, y)) {
            canvas_.Blend(x, y, c);
        }
    });
}

void Painter::Outline(const Shape& shape, Color c) {
    Shape ring = shape.Dilated();
    ring.Subtract(shape);
    Fill(ring, c);
}

void Painter::Shaded(const Shape& shape, const Ramp& ramp, float reach) {
    const int r = static_cast<int>(std::ceil(reach));
    // The extra half rounds the disc off: a reach of 1 takes the four direct neighbours but no
    // diagonals, and 2 takes the diagonals too.
    const float reach2 = reach * reach + 0.5f;
    ForBox(shape, [&](int x, int y) {
        if (!shape.Has(x, y)) {
            return;
        }
        // Offsets to empty pixels add up to an outward normal. With no gap in reach, or gaps that
        // cancel out, it stays zero and the pixel keeps the base tone.
        float nx = 0.0f;
        float ny = 0.0f;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                if (static_cast<float>(dx * dx + dy * dy) <= reach2 && !shape.Has(x + dx, y + dy)) {
                    nx += static_cast<float>(dx);
                    ny += static_cast<float>(dy);
                }
            }
        }
        Color tone = ramp.base;
        const float len = std::sqrt(nx * nx + ny * ny);
        if (len > 0.0f) {
            const float facing = (nx * kLightX + ny * kLightY) / len;
            // Limits the dark tone to a one-pixel rim. On a flat bottom edge facing is 0.83 below
            // zero, so the rim goes dark and the row above it falls through to shade.
            const bool edge = !shape.Has(x + 1, y) || !shape.Has(x, y + 1);
            if (facing > kLitFacing) {
                tone = ramp.light;
            } else if (facing < kDarkFacing && edge) {
                tone = ramp.dark;
            } else if (facing < kShadeFacing) {
                tone = ramp.shade;
            }
        }
        canvas_.Blend(x, y, tone);
    });
}

void Painter::Part(const Shape& shape, const Ramp& ramp, float reach) {
    Outline(shape, ramp.outline);
    Shaded(shape, ramp, reach);
}

void Painter::Sphere(const Shape& shape, Vec2 centre, float radius, const Ramp& ramp) {
    constexpr float kHighlightOffset = 0.38f;
    constexpr float kFalloff = 1.5f;
    constexpr float kDitherWidth = 0.12f;
    const Vec2 spot{centre.x - radius * kHighlightOffset, centre.y - radius * kHighlightOffset};
    ForBox(shape, [&](int x, int y) {
        if (!shape.Has(x, y)) {
            return;
        }
        const float dx = static_cast<float>(x) + 0.5f - spot.x;
        const float dy = static_cast<float>(y) + 0.5f - spot.y;
        // Without dither, light reaches 0.42 radii from the spot, base 1.02 and shade 1.38. The
        // dither moves t by less than 0.06, which roughens only the band borders.
        float t = std::sqrt(dx * dx + dy * dy) / (radius * kFalloff);
        t += (Bayer(x, y) - 0.5f) * kDitherWidth;
        Color tone = ramp.dark;
        if (t < 0.28f) {
            tone = ramp.light;
        } else if (t < 0.68f) {
            tone = ramp.base;
        } else if (t < 0.92f) {
            tone = ramp.shade;
        }
        canvas_.Blend(x, y, tone);
    });
}

void Painter::Dither(const Shape& shape, Color c, float density) {
    ForBox(shape, [&](int x, int y) {
        if (shape.Has(x, y) && Bayer(x, y) < density) {
            canvas_.Blend(x, y, c);
        }
    });
}

void Painter::Line(Vec2 a, Vec2 b, Color c) {
    int x0 = static_cast<int>(std::floor(a.x));
    int y0 = static_cast<int>(std::floor(a.y));
    const int x1 = static_cast<int>(std::floor(b.x));
    const int y1 = static_cast<int>(std::floor(b.y));
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // Integer error stepping with dy kept negative. Both end pixels are drawn, and equal ends give
    // one pixel.
    int err = dx + dy;
    while (true) {
        canvas_.Blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Taken before err changes, so both tests see the same value and can step diagonally:
        // (0,0) to (2,1) visits (1,1) in between.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

}  // namespace df::artgen

/*
 * Holds a one-byte-per-pixel mask and the operations that draw, combine and reshape it. The
 * drawing calls go through Fill, which tests pixel centres, and Set, which does the bounds check
 * and keeps the bounding box. The box lets the combining calls skip empty areas; it grows when
 * pixels are set but does not shrink when they are cleared, so it may be larger than the mask but
 * never smaller. Most edits return the shape itself so that calls can be chained.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>

namespace df::artgen {

// The box starts inside out, with its minimum past the canvas and its maximum at -1, so the first
// pixel set fixes all four sides and loops over an empty shape's box do nothing.
Shape::Shape(int width, int height)
    : width_(width),
      height_(height),
      bits_(static_cast<size_t>(width * height), 0),
      box_{width, height, -1, -1} {}

bool Shape::Has(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return false;
    }
    return bits_[static_cast<size_t>(y * width_ + x)] != 0;
}

// Points outside the canvas are ignored, so callers may draw past the edge.
void Shape::Set(int x, int y, bool on) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        bits_[static_cast<size_t>(y * width_ + x)] = on ? 1 : 0;
        if (on) {
            box_.x0 = std::min(box_.x0, x), box_.x1 = std::max(box_.x1, x);
            box_.y0 = std::min(box_.y0, y), box_.y1 = std::max(box_.y1, y);
        }
    }
}

// Looks at the pixels and not the box, which can still span an area that has been cleared.
bool Shape::IsEmpty() const {
    return std::none_of(bits_.begin(), bits_.end(), [](std::uint8_t b) { return b != 0; });
}

template <typename Inside>
Shape& Shape::Fill(float x0, float y0, float x1, float y1, bool on, Inside inside) {
    // The range is widened by a pixel and clipped to the canvas; it only limits the work, and the
    // test on the pixel's centre decides. Rect(3, 2, 2, 4) thus sets columns 3 and 4 and rows 2 to
    // 5.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) {
                Set(x, y, on);
            }
        }
    }
    return *this;
}

Shape& Shape::Rect(float x, float y, float w, float h, bool on) {
    return Fill(x, y, x + w, y + h, on,
                [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; });
}

Shape& Shape::RoundRect(float x, float y, float w, float h, float radius, bool on) {
    return Fill(x, y, x + w, y + h, on, [=](float px, float py) {
        if (px < x || px >= x + w || py < y || py >= y + h) {
            return false;
        }
        // Finds the nearest point of the rectangle shrunk by the radius and measures from there,
        // which rounds only the corners. The radius must not exceed half the width or height, or
        // clamp would get its limits reversed.
        const float cx = std::clamp(px, x + radius, x + w - radius);
        const float cy = std::clamp(py, y + radius, y + h - radius);
        const float dx = px - cx;
        const float dy = py - cy;
        return dx * dx + dy * dy <= radius * radius;
    });
}

Shape& Shape::Circle(float cx, float cy, float r, bool on) {
    return Ellipse(cx, cy, r, r, on);
}

Shape& Shape::Ellipse(float cx, float cy, float rx, float ry, bool on) {
    // A radius of zero or less draws nothing and would otherwise break the divisions below.
    if (rx <= 0.0f || ry <= 0.0f) {
        return *this;
    }
    return Fill(cx - rx, cy - ry, cx + rx, cy + ry, on, [=](float px, float py) {
        const float dx = (px - cx) / rx;
        const float dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    });
}

Shape& Shape::Polygon(const std::vector<Vec2>& points, bool on) {
    if (points.size() < 3) {
        return *this;
    }
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Fill(x0, y0, x1, y1, on, [&points](float px, float py) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2& a = points[i];
            const Vec2& b = points[j];
            // Each edge crossed to the right of the point flips the answer, so an odd count means
            // inside. The first comparison skips level edges, which also keeps the divisor from
            // being zero.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    });
}

// Sets the pixels within half the width of the segment, which gives round ends. When both ends
// coincide t stays 0 and the result is a circle.
Shape& Shape::Capsule(Vec2 a, Vec2 b, float width, bool on) {
    const float r = width * 0.5f;
    const Vec2 d = b - a;
    const float len2 = d.x * d.x + d.y * d.y;
    return Fill(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
                std::max(a.y, b.y) + r, on, [=](float px, float py) {
                    float t = 0.0f;
                    if (len2 > 0.0f) {
                        t = std::clamp(((px - a.x) * d.x + (py - a.y) * d.y) / len2, 0.0f, 1.0f);
                    }
                    const float dx = px - (a.x + d.x * t);
                    const float dy = py - (a.y + d.y * t);
                    return dx * dx + dy * dy <= r * r;
                });
}

// The two shapes may differ in size; only the area they share is visited.
Shape& Shape::Add(const Shape& other) {
    const Box b = other.Bounds();
    for (int y = std::max(0, b.y0); y <= std::min(height_ - 1, b.y1); ++y) {
        for (int x = std::max(0, b.x0); x <= std::min(width_ - 1, b.x1); ++x) {
            if (other.Has(x, y)) {
                Set(x, y, true);
            }
        }
    }
    return *this;
}

Shape& Shape::Subtract(const Shape& other) {
    const Box b = other.Bounds();
    for (int y = std::max(0, b.y0); y <= std::min(height_ - 1, b.y1); ++y) {
        for (int x = std::max(0, b.x0); x <= std::min(width_ - 1, b.x1); ++x) {
            if (other.Has(x, y)) {
                Set(x, y, false);
            }
        }
    }
    return *this;
}

// Only this shape's box needs visiting, since nothing outside it is set. Has is false beyond the
// other's canvas, so pixels there are cleared.
Shape& Shape::Intersect(const Shape& other) {
    for (int y = std::max(0, box_.y0); y <= std::min(height_ - 1, box_.y1); ++y) {
        for (int x = std::max(0, box_.x0); x <= std::min(width_ - 1, box_.x1); ++x) {
            if (!other.Has(x, y)) {
                Set(x, y, false);
            }
        }
    }
    return *this;
}

// Grows by one pixel up, down, left and right but not diagonally. It reads this shape and writes
// to a copy; in place, new pixels would spread further within the same pass.
Shape Shape::Dilated() const {
    Shape out = *this;
    for (int y = std::max(0, box_.y0 - 1); y <= std::min(height_ - 1, box_.y1 + 1); ++y) {
        for (int x = std::max(0, box_.x0 - 1); x <= std::min(width_ - 1, box_.x1 + 1); ++x) {
            if (Has(x - 1, y) || Has(x + 1, y) || Has(x, y - 1) || Has(x, y + 1)) {
                out.Set(x, y, true);
            }
        }
    }
    return out;
}

Shape Shape::Eroded() const {
    Shape out = *this;
    for (int y = std::max(0, box_.y0); y <= std::min(height_ - 1, box_.y1); ++y) {
        for (int x = std::max(0, box_.x0); x <= std::min(width_ - 1, box_.x1); ++x) {
            // Has is false outside the canvas, so pixels on its border are always removed.
            if (!Has(x - 1, y) || !Has(x + 1, y) || !Has(x, y - 1) || !Has(x, y + 1)) {
                out.Set(x, y, false);
            }
        }
    }
    return out;
}

// Pixels moved off the canvas are lost, so shifting back does not restore them.
Shape Shape::Shifted(int dx, int dy) const {
    Shape out(width_, height_);
    for (int y = std::max(0, box_.y0); y <= std::min(height_ - 1, box_.y1); ++y) {
        for (int x = std::max(0, box_.x0); x <= std::min(width_ - 1, box_.x1); ++x) {
            if (Has(x, y)) {
                out.Set(x + dx, y + dy, true);
            }
        }
    }
    return out;
}

Shape Shape::FlippedX() const {
    Shape out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Column 0 takes the last column, and so on; the new shape's box is built only from
            // pixels that are set.
            out.Set(x, y, Has(width_ - 1 - x, y));
        }
    }
    return out;
}

}  // namespace df::artgen

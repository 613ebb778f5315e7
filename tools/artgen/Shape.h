#pragma once

#include <cstdint>
#include <vector>

#include "Vec2.h"

namespace df::artgen {

// A coverage mask built from geometric primitives; a pixel is covered when its centre is
// inside. Every primitive takes `on`: false carves the primitive out instead.
class Shape {
  public:
    Shape(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Has(int x, int y) const;
    void Set(int x, int y, bool on);
    bool IsEmpty() const;

    // A box that holds every covered pixel (it may be loose); loops stay within it.
    struct Box {
        int x0, y0, x1, y1;  // inclusive; empty when x0 > x1
    };
    Box Bounds() const { return box_; }

    Shape& Rect(float x, float y, float w, float h, bool on = true);
    Shape& RoundRect(float x, float y, float w, float h, float radius, bool on = true);
    Shape& Circle(float cx, float cy, float r, bool on = true);
    Shape& Ellipse(float cx, float cy, float rx, float ry, bool on = true);
    Shape& Polygon(const std::vector<Vec2>& points, bool on = true);
    // A segment with round caps, `width` across.
    Shape& Capsule(Vec2 a, Vec2 b, float width, bool on = true);
    Shape& Add(const Shape& other);
    Shape& Subtract(const Shape& other);
    Shape& Intersect(const Shape& other);

    Shape Dilated() const;  // grown by one pixel (4-neighbour)
    Shape Eroded() const;   // shrunk by one pixel (4-neighbour)
    Shape Shifted(int dx, int dy) const;
    Shape FlippedX() const;

  private:
    template <typename Inside>
    Shape& Fill(float x0, float y0, float x1, float y1, bool on, Inside inside);

    int width_;
    int height_;
    std::vector<std::uint8_t> bits_;
    Box box_;
};

}  // namespace df::artgen

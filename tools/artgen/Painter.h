#pragma once

#include "Canvas.h"
#include "Ramp.h"
#include "Shape.h"
#include "Vec2.h"

namespace df::artgen {

// Shading and outlining of shapes onto a canvas, always lit from the upper left.
class Painter {
  public:
    explicit Painter(Canvas& canvas) : canvas_(canvas) {}

    Canvas& Target() { return canvas_; }

    void Fill(const Shape& shape, Color c);
    // The 1-px ring just outside the shape.
    void Outline(const Shape& shape, Color c);
    // Tones chosen from the shape's own edge direction: rims facing the light get the light
    // tone, rims facing away shade, the very edge away from the light goes dark.
    void Shaded(const Shape& shape, const Ramp& ramp, float reach = 2.0f);
    // Outline first, then shaded fill: parts drawn back to front keep their inner outlines.
    void Part(const Shape& shape, const Ramp& ramp, float reach = 2.0f);
    // Round shading around a highlight at the upper left of (cx, cy), with dithered bands.
    void Sphere(const Shape& shape, Vec2 centre, float radius, const Ramp& ramp);
    // Ordered dither of `c` over the shape, `density` in [0, 1].
    void Dither(const Shape& shape, Color c, float density);
    void Line(Vec2 a, Vec2 b, Color c);
    void Pixel(int x, int y, Color c) { canvas_.Set(x, y, c); }

    // 4x4 Bayer threshold in [0, 1).
    static float Bayer(int x, int y);

  private:
    Canvas& canvas_;
};

}  // namespace df::artgen

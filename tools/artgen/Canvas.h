#pragma once

#include <vector>

#include "Color.h"

namespace df::artgen {

// An RGBA image that every painter draws into. Writes outside the image are dropped, reads
// outside it are clear, so painters never have to clip.
class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Color At(int x, int y) const;
    bool IsOpaque(int x, int y) const { return At(x, y).a != 0; }
    void Set(int x, int y, Color c);
    // Source-over compositing.
    void Blend(int x, int y, Color c);
    void FillRect(int x, int y, int w, int h, Color c);

    // Composites `src` with its top-left corner at (x, y).
    void Blit(const Canvas& src, int x, int y);
    // Copies `src` verbatim, clear pixels included.
    void Copy(const Canvas& src, int x, int y);
    Canvas Crop(int x, int y, int w, int h) const;
    Canvas FlippedX() const;
    Canvas FlippedY() const;
    // Moved by whole pixels; what leaves the canvas is lost.
    Canvas Shifted(int dx, int dy) const;
    // Recolours every opaque pixel (keeping alpha), for flashes and silhouettes.
    Canvas Tinted(Color c, float amount) const;
    // Rotates clockwise by quarter turns about the centre; square canvases keep their size.
    Canvas Rotated(int quarterTurns) const;
    // Paints a 1-px ring of `c` on clear pixels that touch an opaque one (4-neighbour).
    void AddOutline(Color c);
    // Multiplies every pixel's alpha, for fading frames.
    void Fade(float alpha);

    bool HasOpaquePixel() const;
    const std::vector<Color>& Pixels() const { return pixels_; }
    friend bool operator==(const Canvas&, const Canvas&) = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace df::artgen

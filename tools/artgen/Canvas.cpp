/*
 * Implements the pixel grid that the painters draw into, stored row by row in one vector. At and
 * Set do the bounds checks, and the copying, cropping and turning methods are loops over them, so
 * off-canvas coordinates need no care there. Methods that return a Canvas leave this one
 * untouched; Set, Blend, FillRect, Blit, Copy, AddOutline and Fade change it in place.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace df::artgen {

// The vector zeroes its colours, so a new canvas starts fully clear.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height)) {}

Color Canvas::At(int x, int y) const {
    if (!Contains(x, y)) {
        return Color::Clear();
    }
    return pixels_[static_cast<size_t>(y * width_ + x)];
}

void Canvas::Set(int x, int y, Color c) {
    if (Contains(x, y)) {
        pixels_[static_cast<size_t>(y * width_ + x)] = c;
    }
}

void Canvas::Blend(int x, int y, Color c) {
    if (!Contains(x, y) || c.a == 0) {
        return;
    }
    Color& dst = pixels_[static_cast<size_t>(y * width_ + x)];
    // An opaque source or a clear target needs no arithmetic, and the source is stored exactly.
    if (c.a == 255 || dst.a == 0) {
        dst = c;
        return;
    }
    const float sa = c.a / 255.0f;
    const float da = dst.a / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    auto channel = [&](std::uint8_t s, std::uint8_t d) {
        // Colours are weighted by alpha and divided by the resulting alpha, which cannot be 0
        // because clear sources have already returned. A value of 200 at alpha 128 over an opaque
        // 100 gives 150.
        const float v = (s * sa + d * da * (1.0f - sa)) / outA;
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    dst = Color{channel(c.r, dst.r), channel(c.g, dst.g), channel(c.b, dst.b),
                static_cast<std::uint8_t>(std::clamp(std::lround(outA * 255.0f), 0L, 255L))};
}

void Canvas::FillRect(int x, int y, int w, int h, Color c) {
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            Set(px, py, c);
        }
    }
}

void Canvas::Blit(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        for (int sx = 0; sx < src.width_; ++sx) {
            Blend(x + sx, y + sy, src.At(sx, sy));
        }
    }
}

void Canvas::Copy(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        for (int sx = 0; sx < src.width_; ++sx) {
            Set(x + sx, y + sy, src.At(sx, sy));
        }
    }
}

// The window may reach past the edges; that part comes out clear.
Canvas Canvas::Crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            out.Set(px, py, At(x + px, y + py));
        }
    }
    return out;
}

Canvas Canvas::FlippedX() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.Set(width_ - 1 - x, y, At(x, y));
        }
    }
    return out;
}

Canvas Canvas::FlippedY() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.Set(x, height_ - 1 - y, At(x, y));
        }
    }
    return out;
}

Canvas Canvas::Shifted(int dx, int dy) const {
    Canvas out(width_, height_);
    out.Copy(*this, dx, dy);
    return out;
}

Canvas Canvas::Tinted(Color c, float amount) const {
    Canvas out = *this;
    for (Color& p : out.pixels_) {
        if (p.a != 0) {
            // Mix blends alpha too, so the tint first takes on the pixel's own alpha to leave it
            // unchanged.
            p = p.Mix(c.WithAlpha(p.a), amount);
        }
    }
    return out;
}

Canvas Canvas::Rotated(int quarterTurns) const {
    // Brings negative turns into 0 to 3, so -1 becomes 3.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int sx = x;
            int sy = y;
            // Inverse mapping: which source pixel lands on (x, y).
            switch (turns) {
                case 1:
                    // On a 4x4 canvas, target (3, 0) reads source (0, 0): the top-left corner
                    // moves to the top right. Odd turns rely on equal width and height.
                    sx = y, sy = width_ - 1 - x;
                    break;
                case 2:
                    sx = width_ - 1 - x, sy = height_ - 1 - y;
                    break;
                case 3:
                    sx = height_ - 1 - y, sy = x;
                    break;
                default:
                    break;
            }
            out.Set(x, y, At(sx, sy));
        }
    }
    return out;
}

void Canvas::AddOutline(Color c) {
    // Neighbours are tested on a snapshot; otherwise fresh outline pixels would count as opaque
    // and the ring would spread right and down.
    const Canvas before = *this;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (before.IsOpaque(x, y)) {
                continue;
            }
            if (before.IsOpaque(x - 1, y) || before.IsOpaque(x + 1, y) ||
                before.IsOpaque(x, y - 1) || before.IsOpaque(x, y + 1)) {
                Set(x, y, c);
            }
        }
    }
}

void Canvas::Fade(float alpha) {
    for (Color& c : pixels_) {
        // Only alpha changes. A pixel faded to 0 counts as clear but keeps its red, green and
        // blue, so it may not compare equal to Color::Clear().
        c.a = static_cast<std::uint8_t>(std::clamp(std::lround(c.a * alpha), 0L, 255L));
    }
}

bool Canvas::HasOpaquePixel() const {
    return std::any_of(pixels_.begin(), pixels_.end(), [](Color c) { return c.a != 0; });
}

}  // namespace df::artgen

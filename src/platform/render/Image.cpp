/*
 * Holds a block of pixels with bounds-checked access and moves it to and from image files. Load
 * decodes through SdlSurface and replaces the target image whole; Save hands PngWriter a callback
 * that supplies one row at a time. Pixel (x, y) sits at index y * width_ + x, a layout the
 * accessors and Save share.
 */
#include "platform/render/Image.h"

#include <algorithm>

#include "platform/render/detail/PngWriter.h"
#include "platform/render/detail/SdlSurface.h"

namespace df {

// Negative sizes become 0. The pixel count uses the clamped members, which are ready because they
// are declared before pixels_.
Image::Image(int width, int height, Pixel fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Image::Pixel Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Image::Set(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = p;
}

void Image::Fill(int x, int y, int w, int h, Pixel p) {
    // Clipping the loop bounds first keeps a rectangle partly outside the image from walking
    // pixels that Set would drop.
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            Set(xx, yy, p);
        }
    }
}

bool Image::Load(const std::string& path, Image& out, std::string& error) {
    detail::SurfacePtr surface = detail::SdlSurface::LoadRgba(path, error);
    // out is assigned only after a successful load, so a failure here leaves the caller's image as
    // it was.
    if (!surface) {
        return false;
    }
    out = detail::SdlSurface::ToImage(surface.get());
    return true;
}

bool Image::Save(const std::string& path, std::string& error) const {
    if (empty()) {
        error = path + ": cannot save an empty image";
        return false;
    }
    const size_t rowPixels = static_cast<size_t>(width_);
    const bool written = detail::PngWriter::Write(
        path, width_, height_,
        [this, rowPixels](int y, std::uint8_t* rgba) {
            const Pixel* row = &pixels_[static_cast<size_t>(y) * rowPixels];
            for (size_t x = 0; x < rowPixels; ++x) {
                rgba[4 * x] = row[x].r;
                rgba[4 * x + 1] = row[x].g;
                rgba[4 * x + 2] = row[x].b;
                rgba[4 * x + 3] = row[x].a;
            }
        },
        error);
    if (!written) {
        error = path + ": " + error;
    }
    return written;
}

}  // namespace df

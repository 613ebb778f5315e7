#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace df {

// One 8-bit RGBA pixel.
struct ImagePixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const ImagePixel&) const = default;
};

// RGBA pixels in memory, row by row from the top: screenshots, test fixtures and textures made
// in code. PNGs are read through SDL_image and written by our own fast writer.
class Image {
  public:
    using Pixel = ImagePixel;

    Image() = default;
    Image(int width, int height, Pixel fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Out-of-range reads give a clear pixel; out-of-range writes are ignored.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel p);
    void Fill(int x, int y, int w, int h, Pixel p);
    const std::vector<Pixel>& pixels() const { return pixels_; }

    // False, with `error` naming the file and the problem, when the file is missing or broken.
    static bool Load(const std::string& path, Image& out, std::string& error);
    bool Save(const std::string& path, std::string& error) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace df

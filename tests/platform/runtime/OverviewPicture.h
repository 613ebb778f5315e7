#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "platform/core/Color.h"
#include "platform/render/Image.h"

namespace df::test {

// A picture `--overview` wrote, read back with where the world lies in it (from the line the
// game prints), and its comparison with another picture of the same map.
class OverviewPicture {
  public:
    // Mean colours of a tile-sized block drawn at different scales agree this well (0..255).
    static constexpr float kBlockTolerance = 24;

    struct Rgb {
        float r = 0, g = 0, b = 0;
        float Distance(const Rgb& o) const {
            return std::max({std::fabs(r - o.r), std::fabs(g - o.g), std::fabs(b - o.b)});
        }
    };

    struct Agreement {
        int blocks = 0;    // blocks the other picture fills completely
        int matching = 0;  // of those, the ones whose mean colours agree
        float worst = 0;
    };

    Image image;
    float scale = 0;  // pixels per world unit
    float left = 0;   // the world x of the picture's left edge
    float top = 0;    // the world y of its top edge

    int PixelX(float x) const { return static_cast<int>(std::floor((x - left) * scale)); }
    int PixelY(float y) const { return static_cast<int>(std::floor((top - y) * scale)); }

    // Runs the game with --overview and `args` (--level or --map, maybe --input), writing into
    // `dir`; a fatal failure when no picture comes of it.
    static void Draw(const std::string& args, const std::filesystem::path& dir,
                     OverviewPicture& out) {
        const std::string file = (dir / "overview.png").string();
        const RunResult r = RunGame("--overview " + file + " " + args + " --data-dir " +
                                    (dir / "overview-data").string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string head = "overview: " + file + ": ";
        const std::size_t at = r.output.find(head);
        ASSERT_NE(at, std::string::npos) << r.output;
        int width = 0, height = 0;
        float right = 0, bottom = 0;
        ASSERT_EQ(std::sscanf(r.output.c_str() + at + head.size(),
                              "%d x %d pixels, %f pixels per unit, world x from %f to %f, y "
                              "from %f to %f",
                              &width, &height, &out.scale, &out.left, &right, &bottom, &out.top),
                  7)
            << r.output;
        std::string error;
        ASSERT_TRUE(Image::Load(file, out.image, error)) << error;
        ASSERT_EQ(out.image.width(), width);
        ASSERT_EQ(out.image.height(), height);
        EXPECT_NEAR((right - out.left) * out.scale, width, 1);
        EXPECT_NEAR((out.top - bottom) * out.scale, height, 1);
    }

    static Rgb Mean(const Image& image, int x, int y, int w, int h) {
        Rgb sum;
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) {
                const Image::Pixel p = image.At(xx, yy);
                sum.r += p.r;
                sum.g += p.g;
                sum.b += p.b;
            }
        }
        const float n = static_cast<float>(w * h);
        return {sum.r / n, sum.g / n, sum.b / n};
    }

    static bool Opaque(const Image& image, int x, int y, int w, int h) {
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) {
                if (image.At(xx, yy).a < 255) {
                    return false;
                }
            }
        }
        return true;
    }

    // Every `block`-pixel square that `other` fills completely against the same square here,
    // where the other picture's top-left corner is at world (x, y).
    Agreement Compare(const Image& other, int block, float x, float y) const {
        const int originX = PixelX(x);
        const int originY = PixelY(y);
        Agreement out;
        for (int by = 0; by + block <= other.height(); by += block) {
            for (int bx = 0; bx + block <= other.width(); bx += block) {
                if (!Opaque(other, bx, by, block, block)) {
                    continue;
                }
                const float d =
                    Mean(other, bx, by, block, block)
                        .Distance(Mean(image, originX + bx, originY + by, block, block));
                ++out.blocks;
                out.matching += d <= kBlockTolerance ? 1 : 0;
                out.worst = std::max(out.worst, d);
            }
        }
        return out;
    }

    // Pixels of colour `c` (to a step of 2 in each channel) in the world box [x0, x1] x [y0, y1].
    int CountColour(Color c, float x0, float x1, float y0, float y1) const {
        const auto near = [](std::uint8_t v, float f) {
            return std::abs(static_cast<int>(v) - static_cast<int>(std::lround(f * 255))) <= 2;
        };
        int count = 0;
        for (int y = PixelY(y1); y <= PixelY(y0); ++y) {
            for (int x = PixelX(x0); x <= PixelX(x1); ++x) {
                const Image::Pixel p = image.At(x, y);
                count += near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b) ? 1 : 0;
            }
        }
        return count;
    }
};

}  // namespace df::test

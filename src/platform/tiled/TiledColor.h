#pragma once

#include <string_view>

namespace df {

// A colour as RGBA floats in [0, 1].
struct TiledColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const TiledColor&) const = default;

    static constexpr TiledColor White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Reads Tiled's two spellings, "#AARRGGBB" and "#RRGGBB" (alpha 1); false for anything else.
    static bool Parse(std::string_view text, TiledColor& out);
};

}  // namespace df

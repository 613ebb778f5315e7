#pragma once

#include <cstdint>

namespace df::artgen {

// An RGBA8 colour. Ramps are built from a base colour with hue shifts rather than plain
// black/white mixing, which keeps shadows cool and lights warm.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static constexpr Color Rgb(std::uint32_t hex) {
        return Color{static_cast<std::uint8_t>((hex >> 16) & 0xFF),
                     static_cast<std::uint8_t>((hex >> 8) & 0xFF),
                     static_cast<std::uint8_t>(hex & 0xFF), 0xFF};
    }
    static constexpr Color Clear() { return Color{}; }

    bool IsClear() const { return a == 0; }
    Color WithAlpha(std::uint8_t alpha) const { return Color{r, g, b, alpha}; }
    // Linear blend towards `other`; t = 0 keeps this colour.
    Color Mix(Color other, float t) const;
    // Brightness change with a hue drift: lighter drifts to yellow, darker to blue-violet.
    Color Lighter(float amount) const;
    Color Darker(float amount) const;

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace df::artgen

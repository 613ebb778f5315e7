/*
 * Constant-expression colour arithmetic on four floats; channels are stored as given, and only
 * Lerp's t is clamped.
 */
#pragma once

namespace df {

// Linear RGBA in [0, 1].
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    // RGB is zero too, so a Lerp to white passes through grey: halfway is 0.5 in all four
    // channels.
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Compares floats exactly, so rounding in a computed colour can make it unequal.
    constexpr bool operator==(const Color&) const = default;
    // Alpha multiplies too: 0.5 by 0.5 leaves 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    static constexpr Color Lerp(Color x, Color y, float t) {
        // Prevents extrapolation: 1.5 acts as 1, -2 as 0.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

}  // namespace df

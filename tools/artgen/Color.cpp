/*
 * Blends colours and makes lighter or darker versions of them. Mix works directly on the bytes,
 * while Lighter and Darker go through HSV: convert, drift the hue, adjust brightness and
 * saturation, and convert back with alpha unchanged.
 */
#include "Color.h"

#include <algorithm>
#include <cmath>

namespace df::artgen {
namespace {

constexpr float kWarmHue = 50.0f;
constexpr float kCoolHue = 250.0f;
constexpr float kMaxHueDrift = 22.0f;

// Saturation and value run from 0 to 1.
struct Hsv {
    float h;  // degrees
    float s;
    float v;
};

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Hsv ToHsv(Color c) {
    const float r = c.r / 255.0f;
    const float g = c.g / 255.0f;
    const float b = c.b / 255.0f;
    const float maxC = std::max({r, g, b});
    const float minC = std::min({r, g, b});
    const float delta = maxC - minC;
    float h = 0.0f;
    if (delta > 0.0f) {
        if (maxC == r) {
            // Adding 6 before the remainder keeps reddish hues positive: (255, 0, 51) gives 5.8 *
            // 60 = 348 degrees, not -12.
            h = 60.0f * std::fmod((g - b) / delta + 6.0f, 6.0f);
        } else if (maxC == g) {
            h = 60.0f * ((b - r) / delta + 2.0f);
        } else {
            h = 60.0f * ((r - g) / delta + 4.0f);
        }
    }
    return Hsv{h, maxC > 0.0f ? delta / maxC : 0.0f, maxC};
}

Color FromHsv(Hsv hsv, std::uint8_t alpha) {
    const float c = hsv.v * hsv.s;
    // DriftHue can return a hue just outside 0 to 360, so it is wrapped before the 60-degree
    // sector is picked.
    const float hp = std::fmod(hsv.h + 360.0f, 360.0f) / 60.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    switch (static_cast<int>(hp)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    const float m = hsv.v - c;
    return Color{ToByte((r + m) * 255.0f), ToByte((g + m) * 255.0f), ToByte((b + m) * 255.0f),
                 alpha};
}

// Moves hue `from` towards `to` by at most `maxStep` degrees along the shorter way.
float DriftHue(float from, float to, float maxStep) {
    // Wraps the difference into -180 to 180. From 340 to 50 it is 70, not -290, and a limit of 22
    // then gives 362. `maxStep` must not be negative, or the clamp bounds would cross.
    float diff = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    diff = std::clamp(diff, -maxStep, maxStep);
    return from + diff;
}

}  // namespace

Color Color::Mix(Color other, float t) const {
    auto lerp = [t](std::uint8_t x, std::uint8_t y) {
        return ToByte(static_cast<float>(x) + (static_cast<float>(y) - x) * t);
    };
    return Color{lerp(r, other.r), lerp(g, other.g), lerp(b, other.b), lerp(a, other.a)};
}

Color Color::Lighter(float amount) const {
    Hsv hsv = ToHsv(*this);
    // A nearly grey colour has no meaningful hue, so it is not drifted.
    if (hsv.s > 0.05f) {
        hsv.h = DriftHue(hsv.h, kWarmHue, kMaxHueDrift * amount);
    }
    // Value 0.5 with amount 0.5 becomes 0.5 + 0.25 + 0.04 = 0.79.
    hsv.v = std::min(1.0f, hsv.v + (1.0f - hsv.v) * amount + 0.08f * amount);
    hsv.s = std::clamp(hsv.s * (1.0f - 0.35f * amount), 0.0f, 1.0f);
    return FromHsv(hsv, a);
}

Color Color::Darker(float amount) const {
    Hsv hsv = ToHsv(*this);
    if (hsv.s > 0.05f) {
        hsv.h = DriftHue(hsv.h, kCoolHue, kMaxHueDrift * amount);
    }
    // Amount 1 still keeps 40% of the brightness, so shadows do not fall to black.
    hsv.v = std::max(0.0f, hsv.v * (1.0f - 0.6f * amount));
    hsv.s = std::clamp(hsv.s + (1.0f - hsv.s) * 0.25f * amount, 0.0f, 1.0f);
    return FromHsv(hsv, a);
}

}  // namespace df::artgen

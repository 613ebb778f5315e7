/*
 * Converts between degrees and 2D directions: 90 degrees becomes about (0, 1), and (0, 1) becomes
 * 90 again.
 */
#include "player/UltiHelper.h"

#include <cmath>
#include <numbers>

namespace df {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

Vector2 UltiHelper::AngleToVector2(float degree) {
    const float rad = degree * kDegToRad;
    return Vector2{std::cos(rad), std::sin(rad)};
}

float UltiHelper::Vector2ToAngle(Vector2 vec2) {
    return std::atan2(vec2.y, vec2.x) / kDegToRad;
}

}  // namespace df

/*
 * Builds rotations from angles, axes or pairs of directions, combines them, and reads them back as
 * Euler angles. Angles enter in degrees and pass through HalfSinCos, which gives exact values for
 * multiples of 180°; they leave through Wrap360, which snaps to whole degrees. The two together
 * keep facing turns free of drift. Rotating a vector relies on unit length, which the callers must
 * keep.
 */
#include "platform/core/Quaternion.h"

#include <cmath>

namespace df {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
// Angles this close to a whole degree read back as the whole degree, so turns made from
// whole-degree Euler angles round-trip exactly.
constexpr float kSnapDegrees = 1e-3f;

// sin and cos of half an angle, exact for multiples of 90° so facing turns are exact.
void HalfSinCos(float deg, float& s, float& c) {
    const double half = static_cast<double>(deg) * 0.5;
    const double quarterTurns = half / 90.0;
    if (quarterTurns == std::floor(quarterTurns)) {
        // The remainder keeps the sign, so negative turns are shifted into the table: -180° is -1
        // quarter turn of the half angle, index 3, giving sine -1 and cosine 0.
        const long q = static_cast<long>(quarterTurns) % 4;
        const long k = q < 0 ? q + 4 : q;
        static constexpr float kSin[4] = {0, 1, 0, -1};
        static constexpr float kCos[4] = {1, 0, -1, 0};
        s = kSin[k];
        c = kCos[k];
        return;
    }
    const double r = half * static_cast<double>(kDegToRad);
    s = static_cast<float>(std::sin(r));
    c = static_cast<float>(std::cos(r));
}

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    // Snapping comes before the upper check because it can produce 360 itself: 359.9995 rounds to
    // 360 and then wraps to 0.
    const float rounded = std::round(r);
    if (std::fabs(r - rounded) < kSnapDegrees) {
        r = rounded;
    }
    if (r >= 360.0f) {
        r -= 360.0f;
    }
    return r;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float sx, cx, sy, cy, sz, cz;
    HalfSinCos(xDeg, sx, cx);
    HalfSinCos(yDeg, sy, cy);
    HalfSinCos(zDeg, sz, cz);
    const Quaternion qx{sx, 0, 0, cx};
    const Quaternion qy{0, sy, 0, cy};
    const Quaternion qz{0, 0, sz, cz};
    // The right-hand factor acts first, so this order turns about z, then x, then y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    const Vector3 n = axis.normalized();
    float s, c;
    HalfSinCos(deg, s, c);
    return {n.x * s, n.y * s, n.z * s, c};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    const float d = Vector3::Dot(a, b);
    // For opposite directions both the cross product and 1 + d vanish, leaving no axis to read.
    // Any axis perpendicular to the start will do for the half turn; the second candidate serves
    // when the start lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross({1, 0, 0}, a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross({0, 1, 0}, a);
        }
        return AngleAxis(180, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product and 1 + d are the half-angle sine and cosine up to a common scale. From +x
    // to +y this is (0, 0, 1, 1), which normalises to a 90° turn about z.
    return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

Vector3 Quaternion::eulerAngles() const {
    // These are the entries of the equivalent rotation matrix, named by row and column.
    const float m12 = 2 * (y * z - w * x);
    const float m02 = 2 * (x * z + w * y);
    const float m22 = 1 - 2 * (x * x + y * y);
    const float m10 = 2 * (x * y + w * z);
    const float m11 = 1 - 2 * (x * x + z * z);
    const float m00 = 1 - 2 * (y * y + z * z);
    const float m20 = 2 * (x * z - w * y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sinX = std::fmax(-1.0f, std::fmin(1.0f, -m12));
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With x near ±90° the y and z turns share one axis and cannot be told apart, so the whole
        // turn is given to y.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) {
        return identity();
    }
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // Gives the same result as q * v * inverse(q) for a unit quaternion, with two cross products
    // instead of two full products.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace df

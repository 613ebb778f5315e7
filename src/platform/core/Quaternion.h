#pragma once

#include "platform/core/Vector3.h"

namespace df {

// Unit quaternion. Euler angles are in degrees, applied z first, then x, then y, and read back
// in [0, 360) so that a facing turn of 180° about y reads exactly 180.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // The rotation about z that turns +x onto this direction.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    Vector3 eulerAngles() const;
    Quaternion normalized() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace df

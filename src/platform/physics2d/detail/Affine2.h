#pragma once

#include <cmath>

#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector2.h"

namespace df {

// A 2D affine map x' = a x + b y + tx, y' = c x + d y + ty: a world matrix projected onto the
// x-y plane, or a collider's placement relative to the body that carries it.
struct Affine2 {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    static Affine2 FromMatrix(const Matrix4x4& m) {
        return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[0][3], m.m[1][3]};
    }
    static Affine2 Rigid(Vector2 position, float angle) {
        const float cs = std::cos(angle);
        const float sn = std::sin(angle);
        return {cs, -sn, sn, cs, position.x, position.y};
    }
    // The inverse of Rigid(position, angle).
    static Affine2 InverseRigid(Vector2 position, float angle) {
        const float cs = std::cos(angle);
        const float sn = std::sin(angle);
        return {cs,
                sn,
                -sn,
                cs,
                -(cs * position.x + sn * position.y),
                -(-sn * position.x + cs * position.y)};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // This map after `o`.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // How much a circle grows: the longer of the two axis images.
    float MaxScale() const { return std::fmax(std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)); }
    Vector2 translation() const { return {tx, ty}; }
    bool NearlyEquals(const Affine2& o, float tolerance) const {
        return std::fabs(a - o.a) <= tolerance && std::fabs(b - o.b) <= tolerance &&
               std::fabs(c - o.c) <= tolerance && std::fabs(d - o.d) <= tolerance &&
               std::fabs(tx - o.tx) <= tolerance && std::fabs(ty - o.ty) <= tolerance;
    }

    // The turn of a rigid pose that best matches this map: the angle of the image of the up axis
    // (of the right axis when that is flattened away). Screen turns add to it, so a mirrored or
    // scaled object keeps the same shape relative to its body while it spins.
    float Angle() const {
        constexpr float kDegenerate = 1e-12f;
        if (b * b + d * d > kDegenerate) {
            return std::atan2(-b, d);
        }
        if (a * a + c * c > kDegenerate) {
            return std::atan2(c, a);
        }
        return 0;
    }
};

}  // namespace df

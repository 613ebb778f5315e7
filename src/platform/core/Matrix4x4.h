#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace df {

// Affine transform, column vectors: p' = M p. Element m[row][col].
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // The inverse of an affine matrix; a singular one (a scale of 0) yields the zero map instead
    // of dividing by zero.
    Matrix4x4 inverseAffine() const;
    Vector3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace df

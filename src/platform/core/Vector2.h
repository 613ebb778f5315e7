/*
 * Provides a pair of floats with by-value arithmetic and helpers for length, direction, movement
 * and angle. Normalizing and measuring angles return zero for vectors too short to have a usable
 * direction, so callers get no division by zero from them.
 */
#pragma once

#include <cmath>

namespace df {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the components exactly, with no tolerance, so computed values that differ by
    // rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        const float m = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8); a length of 1e-5 or less gives the zero
        // vector.
        return m > kEpsilon ? Vector2{x / m, y / m} : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Mirrors the direction about the plane with this normal.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // Needs a normal of unit length. For (1, -1) and normal (0, 1) the dot product is -1, so
        // (0, -2) is subtracted and the result is (1, 1).
        return direction - normal * (2 * Dot(direction, normal));
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        const Vector2 d = target - current;
        const float dist = d.magnitude();
        // Returning the target itself prevents overshoot and makes arrival exact. The zero test
        // still matters for a negative maxDelta, where the division below would otherwise be by 0.
        if (dist <= maxDelta || dist == 0) {
            return target;
        }
        // From (0, 0) towards (3, 4) with maxDelta 2, the distance is 5 and the result (1.2, 1.6).
        return current + d / dist * maxDelta;
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Holding t to 0..1 keeps the result between a and b.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector2 from, Vector2 to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < kEpsilonNormalSqrt) {
            return 0;
        }
        float c = Dot(from, to) / denom;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns
        // NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * kRadToDeg;
    }

    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;
    static constexpr float kRadToDeg = 57.29578f;
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace df

#pragma once

namespace df::artgen {

// A point in pixel space; pixel (x, y) covers [x, x+1) x [y, y+1), so its centre is x + 0.5.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
};

}  // namespace df::artgen

#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/core/Vector2.h"

namespace df {

// Exact tests between two convex pieces (a circle, a polygon or one segment of a chain), with
// the radii the game means: polygons have no skin here, unlike in Box2D's solver.
class ContactGeometry {
  public:
    struct Piece {
        const b2Shape* shape = nullptr;
        int child = 0;
        b2Transform xf;
        float radius = 0;
    };

    // Gap between the surfaces (negative or zero when they overlap) and the closest points
    // of their cores.
    static float Gap(const Piece& a, const Piece& b, b2Vec2* pointA = nullptr,
                     b2Vec2* pointB = nullptr);
    // Touching counts.
    static bool Overlap(const Piece& a, const Piece& b);
    // A point where two touching or overlapping pieces meet, and the normal out of `hit`
    // towards `probe`. `fallbackNormal` serves when the pieces give none.
    static void ContactPoint(const Piece& hit, const Piece& probe, Vector2 fallbackNormal,
                             Vector2* point, Vector2* normal);
    // Sweeps `probe` along the unit `direction` for up to `length`; on a hit gives the distance
    // travelled, the contact point and the normal out of `hit`.
    static bool Cast(const Piece& hit, const Piece& probe, Vector2 direction, float length,
                     float* distance, Vector2* point, Vector2* normal);

    static constexpr float kTouchTolerance = 1e-5f;
    static constexpr float kCastTolerance = 1e-4f;
};

}  // namespace df

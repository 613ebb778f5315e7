#pragma once

#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/detail/Affine2.h"

namespace df {

// Turns a collider's local shapes, placed by `frame` (collider frame → body frame), into Box2D
// shapes. Whatever Box2D would refuse or assert on (a flattened scale, coincident points, more
// than eight polygon corners, NaN) is split, welded or skipped here.
class ShapeFactory {
  public:
    // A closed chain that outlines solid ground, in the body frame; `solidInside` when what it
    // encloses is ground (an outer outline), false for the outline of a hole.
    struct SolidLoop {
        std::vector<b2Vec2> points;
        bool solidInside = true;
    };
    struct Result {
        std::vector<std::unique_ptr<b2Shape>> shapes;
        std::vector<SolidLoop> solidLoops;
        // Thickness of the chains as placed (their logical radius for overlaps).
        float chainRadius = 0;
        bool skippedSomething = false;
    };

    static Result Build(const std::vector<Collider2D::LocalShape>& local, const Affine2& frame);

    // A Box2D polygon from any convex point set, or false when it is too small or too thin.
    static bool MakePolygon(const std::vector<Vector2>& points, b2PolygonShape& out);
};

}  // namespace df

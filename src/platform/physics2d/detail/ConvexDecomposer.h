#pragma once

#include <vector>

#include "platform/core/Vector2.h"

namespace df {

// Splits a simple polygon (either winding, convex or not) into counter-clockwise convex pieces
// of at most `maxVertices` points: ear clipping, then merging neighbours while they stay convex.
class ConvexDecomposer {
  public:
    // False when the outline is degenerate or not simple; `pieces` then holds what could be
    // salvaged, possibly nothing.
    static bool Decompose(const std::vector<Vector2>& outline, int maxVertices, float weldDistance,
                          std::vector<std::vector<Vector2>>& pieces);
    // Drops repeated and collinear points and winds the rest counter-clockwise.
    static std::vector<Vector2> Clean(const std::vector<Vector2>& outline, float weldDistance);
    static float SignedArea(const std::vector<Vector2>& polygon);
    static bool IsConvex(const std::vector<Vector2>& polygon);
};

}  // namespace df

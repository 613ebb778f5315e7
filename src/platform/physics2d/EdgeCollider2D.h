#pragma once

#include "platform/physics2d/Collider2D.h"

namespace df {

// A chain of line segments, solid from both sides, with smooth joints so that nothing sliding
// along it catches on a vertex. When the last point repeats the first the chain is a loop.
// A chain has no inside, so points and rays that start within a loop do not hit it, unless
// the loop is marked solid: an outline of solid ground (tile terrain), solid on its left, so
// that outer outlines (counter-clockwise) enclose ground and the outlines of holes
// (clockwise) enclose air. A point is inside such ground when the solid loops around it wind
// positively; rays and shapes that start there meet it at distance 0.
class EdgeCollider2D : public Collider2D {
  public:
    EdgeCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    // Thickness around the segments, for solid contacts and overlaps (rays ignore it).
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);
    // Whether a closed chain outlines solid ground (see above); open chains ignore it.
    bool solid() const { return solid_; }
    void SetSolid(bool solid);

    void AppendLocalShapes(std::vector<LocalShape>& out) const override;

    // Reflected fields: "points", "edgeRadius", "solid" (and those of Collider2D).
    static void Reflect(Reflector<EdgeCollider2D>& r);

  private:
    std::vector<Vector2> points_;
    float edgeRadius_ = 0;
    bool solid_ = false;
};

}  // namespace df

#pragma once

#include "platform/physics2d/Collider2D.h"

namespace df {

// A chain of line segments, solid from both sides, with smooth joints so that nothing sliding
// along it catches on a vertex. When the last point repeats the first the chain is a loop.
// Chains have no inside: points and rays that start within a loop do not hit it.
class EdgeCollider2D : public Collider2D {
  public:
    EdgeCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    // Thickness around the segments, for solid contacts and overlaps (rays ignore it).
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

    void AppendLocalShapes(std::vector<LocalShape>& out) const override;

    // Reflected fields: "points", "edgeRadius" (and those of Collider2D).
    static void Reflect(Reflector<EdgeCollider2D>& r);

  private:
    std::vector<Vector2> points_;
    float edgeRadius_ = 0;
};

}  // namespace df

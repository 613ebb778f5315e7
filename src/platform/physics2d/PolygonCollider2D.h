#pragma once

#include "platform/physics2d/Collider2D.h"

namespace df {

// A solid polygon of any simple outline, convex or not (it is split into convex pieces).
class PolygonCollider2D : public Collider2D {
  public:
    PolygonCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

    void AppendLocalShapes(std::vector<LocalShape>& out) const override;

    // Reflected fields: "points" (and those of Collider2D).
    static void Reflect(Reflector<PolygonCollider2D>& r);

  private:
    std::vector<Vector2> points_;
};

}  // namespace df

#pragma once

#include "platform/physics2d/Collider2D.h"

namespace df {

// A circle; a non-uniform scale grows it by the larger of the two axis scales.
class CircleCollider2D : public Collider2D {
  public:
    static constexpr float kDefaultRadius = 0.5f;

    float radius() const { return radius_; }
    void SetRadius(float radius);

    void AppendLocalShapes(std::vector<LocalShape>& out) const override;

    // Reflected fields: "radius" (and those of Collider2D).
    static void Reflect(Reflector<CircleCollider2D>& r);

  private:
    float radius_ = kDefaultRadius;
};

}  // namespace df

/*
 * A rectangular collider, a unit square by default, centred on its offset; changing its size at
 * run time goes through SetSize so the physics shape follows.
 */
#pragma once

#include "platform/physics2d/Collider2D.h"

namespace df {

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    void AppendLocalShapes(std::vector<LocalShape>& out) const override;

    // Reflected fields: "size" (and those of Collider2D).
    static void Reflect(Reflector<BoxCollider2D>& r);

  protected:
    bool LocalBoxCorners(Vector2 (&corners)[4]) const override;

  private:
    Vector2 size_ = Vector2::one();
};

}  // namespace df

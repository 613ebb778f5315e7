/*
 * Describes a rectangle to the physics code. Both the polygon shape and the quick path of bounds()
 * take their corners from LocalBoxCorners, so the two agree.
 */
#include "platform/physics2d/BoxCollider2D.h"

namespace df {

void BoxCollider2D::Reflect(Reflector<BoxCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

// Size (2, 1) at offset (3, 0) gives corners from (2, -0.5) to (4, 0.5), counter-clockwise while
// both sides are positive.
bool BoxCollider2D::LocalBoxCorners(Vector2 (&corners)[4]) const {
    const Vector2 half = size_ * 0.5f;
    const Vector2 o = offset();
    corners[0] = o + Vector2{-half.x, -half.y};
    corners[1] = o + Vector2{half.x, -half.y};
    corners[2] = o + Vector2{half.x, half.y};
    corners[3] = o + Vector2{-half.x, half.y};
    return true;
}

void BoxCollider2D::AppendLocalShapes(std::vector<LocalShape>& out) const {
    Vector2 corners[4];
    LocalBoxCorners(corners);
    LocalShape box;
    box.kind = LocalShape::Kind::Polygon;
    box.points = {corners[0], corners[1], corners[2], corners[3]};
    out.push_back(std::move(box));
}

DF_REGISTER_COMPONENT(BoxCollider2D);

}  // namespace df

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

void BoxCollider2D::AppendLocalShapes(std::vector<LocalShape>& out) const {
    const Vector2 half = size_ * 0.5f;
    const Vector2 o = offset();
    LocalShape box;
    box.kind = LocalShape::Kind::Polygon;
    box.points = {o + Vector2{-half.x, -half.y}, o + Vector2{half.x, -half.y},
                  o + Vector2{half.x, half.y}, o + Vector2{-half.x, half.y}};
    out.push_back(std::move(box));
}

DF_REGISTER_COMPONENT(BoxCollider2D);

}  // namespace df

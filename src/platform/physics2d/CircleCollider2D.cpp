/*
 * Describes a circle by its offset and radius, both unscaled; the collider's transform is applied
 * later, and SetRadius reports each change so that the physics shape is updated.
 */
#include "platform/physics2d/CircleCollider2D.h"

namespace df {

void CircleCollider2D::Reflect(Reflector<CircleCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::AppendLocalShapes(std::vector<LocalShape>& out) const {
    LocalShape circle;
    circle.kind = LocalShape::Kind::Circle;
    circle.center = offset();
    circle.radius = radius_;
    out.push_back(std::move(circle));
}

DF_REGISTER_COMPONENT(CircleCollider2D);

}  // namespace df

/*
 * Hands a list of points to the physics world as one chain, moved by the offset. The chain is
 * open, or a loop when its ends meet, and each setter reports the change.
 */
#include "platform/physics2d/EdgeCollider2D.h"

namespace df {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::Reflect(Reflector<EdgeCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("points", &EdgeCollider2D::points_);
    r.Field("edgeRadius", &EdgeCollider2D::edgeRadius_);
    r.Field("solid", &EdgeCollider2D::solid_);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = radius;
    ShapeChanged();
}

void EdgeCollider2D::SetSolid(bool solid) {
    solid_ = solid;
    ShapeChanged();
}

void EdgeCollider2D::AppendLocalShapes(std::vector<LocalShape>& out) const {
    LocalShape chain;
    chain.kind = LocalShape::Kind::Chain;
    chain.radius = edgeRadius_;
    chain.points.reserve(points_.size());
    for (const Vector2& p : points_) {
        chain.points.push_back(p + offset());
    }
    // A repeated first point closes the chain.
    if (chain.points.size() >= 4 && chain.points.front() == chain.points.back()) {
        // The closed flag stands for the last segment, so the duplicate goes: a, b, c, a becomes a
        // loop of three. The list a, b, a is too short for a loop and stays open.
        chain.points.pop_back();
        chain.closed = true;
        chain.solid = solid_;
    }
    out.push_back(std::move(chain));
}

DF_REGISTER_COMPONENT(EdgeCollider2D);

}  // namespace df

/*
 * Keeps a polygon's outline as a list of local points and hands it over as one local shape with
 * the collider's offset applied.
 */
#include "platform/physics2d/PolygonCollider2D.h"

namespace df {

namespace {
// A new polygon collider starts as a unit pentagon, so that it is visible and solid at once.
const std::vector<Vector2>& DefaultPoints() {
    static const std::vector<Vector2> points = {{0.0f, 0.5f},
                                                {-0.4755f, 0.1545f},
                                                {-0.2939f, -0.4045f},
                                                {0.2939f, -0.4045f},
                                                {0.4755f, 0.1545f}};
    return points;
}
}  // namespace

PolygonCollider2D::PolygonCollider2D() : points_(DefaultPoints()) {}

void PolygonCollider2D::Reflect(Reflector<PolygonCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Stored before ShapeChanged, so whatever reads the shape from then on gets the new outline.
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::AppendLocalShapes(std::vector<LocalShape>& out) const {
    LocalShape polygon;
    polygon.kind = LocalShape::Kind::Polygon;
    polygon.points.reserve(points_.size());
    for (const Vector2& p : points_) {
        // The offset goes into the copy and not into points_, so points() returns what was set:
        // with offset (1, 0), the point (0, 0.5) goes out as (1, 0.5).
        polygon.points.push_back(p + offset());
    }
    out.push_back(std::move(polygon));
}

DF_REGISTER_COMPONENT(PolygonCollider2D);

}  // namespace df

/*
 * Measures the distance between two convex pieces and finds where, and along which normal, they
 * meet. Everything rests on Gap, which has Box2D measure the bare cores and then takes off the
 * radii of the pieces. Overlap compares that gap with a tolerance, and Cast moves the probe
 * forward by it until the pieces touch, then asks ContactPoint for the place. ContactPoint prefers
 * a Box2D manifold and falls back on the closest points from Gap.
 */
#include "platform/physics2d/detail/ContactGeometry.h"
#include "platform/physics2d/detail/B2Convert.h"

#include <cmath>

namespace df {

namespace {

constexpr int kMaxCastIterations = 64;

// Copies of the pieces with the radii set as asked, in the forms the manifold functions take.
struct Shaped {
    // Says which one of the shapes below was filled in; the others keep their defaults and must
    // not be read.
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;

    Shaped(const ContactGeometry::Piece& p, float radius) {
        type = p.shape->GetType();
        switch (type) {
            case b2Shape::e_circle:
                circle = *static_cast<const b2CircleShape*>(p.shape);
                circle.m_radius = radius;
                break;
            case b2Shape::e_polygon:
                polygon = *static_cast<const b2PolygonShape*>(p.shape);
                polygon.m_radius = radius;
                break;
            case b2Shape::e_edge:
                edge = *static_cast<const b2EdgeShape*>(p.shape);
                // A one-sided edge would give no contact from behind, and these tests must work
                // from both sides.
                edge.m_oneSided = false;
                edge.m_radius = radius;
                break;
            case b2Shape::e_chain:
                static_cast<const b2ChainShape*>(p.shape)->GetChildEdge(&edge, p.child);
                edge.m_oneSided = false;
                edge.m_radius = radius;
                // From here on a chain child is a plain edge, so Collide needs no case for chains.
                type = b2Shape::e_edge;
                break;
            default:
                break;
        }
    }
};

// Fills the manifold between `a` and `b`; false when Box2D has no function for the pair in
// that order (then the caller swaps them).
bool Collide(b2Manifold& m, const Shaped& a, const b2Transform& xa, const Shaped& b,
             const b2Transform& xb) {
    using T = b2Shape::Type;
    // Box2D wants a circle second and an edge before a polygon. A circle against a polygon
    // therefore fails here and succeeds once swapped; two edges fail in both orders and leave the
    // manifold empty.
    if (b.type == T::e_circle) {
        switch (a.type) {
            case T::e_circle:
                b2CollideCircles(&m, &a.circle, xa, &b.circle, xb);
                return true;
            case T::e_polygon:
                b2CollidePolygonAndCircle(&m, &a.polygon, xa, &b.circle, xb);
                return true;
            case T::e_edge:
                b2CollideEdgeAndCircle(&m, &a.edge, xa, &b.circle, xb);
                return true;
            default:
                return false;
        }
    }
    if (b.type == T::e_polygon) {
        switch (a.type) {
            case T::e_polygon:
                b2CollidePolygons(&m, &a.polygon, xa, &b.polygon, xb);
                return true;
            case T::e_edge:
                b2CollideEdgeAndPolygon(&m, &a.edge, xa, &b.polygon, xb);
                return true;
            default:
                return false;
        }
    }
    return false;
}

}  // namespace

// The radii play no part in the distance query and are subtracted at the end: two circles of
// radius 0.5 with centres 3 apart give 3 - 0.5 - 0.5 = 2. Crossing cores have distance 0, so the
// result never goes below minus the sum of the radii and is no measure of how deep they overlap.
float ContactGeometry::Gap(const Piece& a, const Piece& b, b2Vec2* pointA, b2Vec2* pointB) {
    b2DistanceInput input;
    input.proxyA.Set(a.shape, a.child);
    input.proxyA.m_radius = 0;
    input.proxyB.Set(b.shape, b.child);
    input.proxyB.m_radius = 0;
    input.transformA = a.xf;
    input.transformB = b.xf;
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    if (pointA) {
        *pointA = out.pointA;
    }
    if (pointB) {
        *pointB = out.pointB;
    }
    return out.distance - a.radius - b.radius;
}

bool ContactGeometry::Overlap(const Piece& a, const Piece& b) {
    return Gap(a, b) <= kTouchTolerance;
}

void ContactGeometry::ContactPoint(const Piece& hit, const Piece& probe, Vector2 fallbackNormal,
                                   Vector2* point, Vector2* normal) {
    // A little extra radius on the probe makes a touch (a gap of float noise) count as contact.
    const float slack = 2 * kCastTolerance;
    const Shaped h(hit, hit.radius);
    // Cast stops with a gap of up to kCastTolerance, so twice that on the probe is enough for the
    // manifold functions to see a contact.
    const Shaped p(probe, probe.radius + slack);
    b2Manifold m;
    m.pointCount = 0;
    bool swapped = false;
    if (!Collide(m, h, hit.xf, p, probe.xf)) {
        swapped = Collide(m, p, probe.xf, h, hit.xf);
    }
    if (m.pointCount > 0) {
        b2WorldManifold wm;
        if (swapped) {
            // The transforms and radii must come in the same order, and with the same slack, as in
            // the Collide call that filled the manifold. The normal then runs from probe to hit
            // and is negated below.
            wm.Initialize(&m, probe.xf, probe.radius + slack, hit.xf, hit.radius);
        } else {
            wm.Initialize(&m, hit.xf, hit.radius, probe.xf, probe.radius + slack);
        }
        // Two faces that meet give two points; their average is the middle of the shared stretch.
        b2Vec2 sum(0, 0);
        for (int i = 0; i < m.pointCount; ++i) {
            sum += wm.points[i];
        }
        *point = ToVector((1.0f / static_cast<float>(m.pointCount)) * sum);
        *normal = swapped ? -ToVector(wm.normal) : ToVector(wm.normal);
        return;
    }
    // No manifold (deep inside a chain's thickness, say): the middle of the closest points.
    b2Vec2 pa;
    b2Vec2 pb;
    Gap(hit, probe, &pa, &pb);
    *point = ToVector(0.5f * (pa + pb));
    // If the cores touch or cross, the closest points coincide and give no direction, hence the
    // fallback normal.
    const b2Vec2 d = pb - pa;
    *normal =
        d.LengthSquared() > b2_epsilon * b2_epsilon ? ToVector(d).normalized() : fallbackNormal;
}

bool ContactGeometry::Cast(const Piece& hit, const Piece& probe, Vector2 direction, float length,
                           float* distance, Vector2* point, Vector2* normal) {
    // Conservative advancement: a translating shape cannot close a gap faster than it moves.
    Piece moved = probe;
    // Pieces that already touch at the start are a hit at distance 0.
    float t = 0;
    for (int i = 0; i < kMaxCastIterations; ++i) {
        moved.xf.p = probe.xf.p + t * b2Vec2(direction.x, direction.y);
        const float gap = Gap(hit, moved);
        if (gap <= kCastTolerance) {
            *distance = t;
            ContactPoint(hit, moved, -direction, point, normal);
            return true;
        }
        // Moving by the whole gap cannot jump over the hit. Heading straight at a piece 2 away,
        // the first step lands on it and the second round reports distance 2; on a slanted path
        // the steps get shorter and more are needed.
        t += gap;
        if (t > length) {
            return false;
        }
    }
    return false;
}

}  // namespace df

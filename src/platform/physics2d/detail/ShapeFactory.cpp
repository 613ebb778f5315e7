/*
 * Turns a collider's local shapes into Box2D shapes placed in the given frame. Points are
 * transformed before anything else, so welding and the size limits work on placed lengths, not on
 * the collider's own. Polygons are cut into convex pieces and each piece passes through
 * MakePolygon, while chains are welded and built twice, once in each direction. A shape or piece
 * that degenerates is left out and flagged in the result, and the remaining ones are still built.
 */
#include "platform/physics2d/detail/ShapeFactory.h"
#include "platform/physics2d/detail/B2Convert.h"

#include <algorithm>
#include <cmath>

#include "platform/physics2d/detail/ConvexDecomposer.h"

namespace df {

namespace {

// Smaller than this is a flattened shape, not a shape.
constexpr float kMinRadius = 1e-4f;
constexpr float kMinPolygonArea = 1e-5f;
// Box2D welds polygon points closer than half a slop and insists chain points are more than a
// slop apart; keep a margin over both.
constexpr float kPolygonWeld = 0.5f * b2_linearSlop * 1.01f;
// With a slop of 0.005 this is 0.0075.
constexpr float kChainWeld = b2_linearSlop * 1.5f;

// Monotone chain hull without collinear points.
std::vector<Vector2> Hull(std::vector<Vector2> pts) {
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Too few points for a hull; MakePolygon turns them down by count. Leaving here also keeps the
    // `pts.size() - 1` below from wrapping on an empty list.
    if (pts.size() < 3) {
        return pts;
    }
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        // A cross product of zero or less is a right turn or a straight line, so the middle point
        // goes. For (0,0), (1,0), (2,0) it is 0 and (1,0) is dropped, which leaves the hull
        // counter-clockwise with true corners only.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) {
            --k;
        }
        hull[k++] = pts[i];
    }
    // The way back along the upper side. `t` stops the popping from eating into the finished lower
    // side.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) {
            --k;
        }
        hull[k++] = pts[i - 1];
    }
    // The last point repeats the first. Points all on one line end up as just two here.
    hull.resize(k - 1);
    return hull;
}

// Positive for a counter-clockwise loop: (0,0), (1,0), (0,1) gives 1. Summed in double because the
// products nearly cancel for small loops far from the origin.
double TwiceSignedArea(const std::vector<b2Vec2>& loop) {
    double twice = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const b2Vec2 a = loop[i];
        const b2Vec2 b = loop[(i + 1) % loop.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice;
}

// `mirrored` when the frame turns shapes over, which turns a loop's winding round too.
void BuildChain(const std::vector<Vector2>& raw, bool closed, bool solid, bool mirrored,
                ShapeFactory::Result& out) {
    std::vector<b2Vec2> pts;
    for (const Vector2& p : raw) {
        // One bad point drops the whole chain, as bridging the gap would invent an edge.
        if (!Finite(p)) {
            out.skippedSomething = true;
            return;
        }
        // Measured from the last point kept, not the last one read, so a run of tiny steps still
        // yields a point once it has covered enough distance.
        if (pts.empty() || b2Distance(pts.back(), ToB2(p)) > kChainWeld) {
            pts.push_back(ToB2(p));
        }
    }
    if (closed) {
        // The closing edge needs the same spacing. This also removes an end point that repeats the
        // start.
        while (pts.size() > 1 && b2Distance(pts.front(), pts.back()) <= kChainWeld) {
            pts.pop_back();
        }
        if (pts.size() < 3) {
            closed = false;  // what is left is at best a segment
        }
    }
    if (pts.size() < 2) {
        out.skippedSomething = !raw.empty();
        return;
    }
    if (closed && solid) {
        // Solid on the left in the collider's own frame.
        const bool counterClockwise = TwiceSignedArea(pts) > 0;
        // The flag gives the winding before the frame was applied: a counter-clockwise loop in a
        // mirrored frame arrives clockwise, and false != true restores true.
        out.solidLoops.push_back({pts, counterClockwise != mirrored});
    }
    // Two chains facing opposite ways: each is one-sided with smooth joints, together they are
    // solid from both sides.
    for (int pass = 0; pass < 2; ++pass) {
        auto chain = std::make_unique<b2ChainShape>();
        if (closed) {
            chain->CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        } else {
            // Ghost vertices continue the end segments straight on.
            const b2Vec2 prev = 2.0f * pts.front() - pts[1];
            // For the segment (0,0) to (1,0) the ghosts are (-1,0) and (2,0).
            const b2Vec2 next = 2.0f * pts.back() - pts[pts.size() - 2];
            chain->CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
        }
        // At zero the shape keeps the radius Box2D gave it.
        if (out.chainRadius > 0) {
            chain->m_radius = out.chainRadius;
        }
        out.shapes.push_back(std::move(chain));
        // Both Create calls copy the points, so the array can be turned round for the second pass.
        std::reverse(pts.begin(), pts.end());
    }
}

}  // namespace

// Welds, takes the hull and fills `out`; on false `out` has not been touched. Since the hull
// replaces the outline, a concave input would be filled in, which is why Build decomposes first.
bool ShapeFactory::MakePolygon(const std::vector<Vector2>& points, b2PolygonShape& out) {
    std::vector<Vector2> welded;
    for (const Vector2& p : points) {
        if (!Finite(p)) {
            return false;
        }
        bool unique = true;
        for (const Vector2& q : welded) {
            if ((p - q).sqrMagnitude() <= kPolygonWeld * kPolygonWeld) {
                unique = false;
                break;
            }
        }
        if (unique) {
            welded.push_back(p);
        }
    }
    const std::vector<Vector2> hull = Hull(welded);
    // Checked ahead of Set, which expects 3 to b2_maxPolygonVertices points. The area limit
    // catches slivers that still have three corners: 0.1 by 0.00005 is 5e-6 and is refused.
    if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices) ||
        ConvexDecomposer::SignedArea(hull) < kMinPolygonArea) {
        return false;
    }
    std::vector<b2Vec2> v;
    for (const Vector2& p : hull) {
        v.push_back(ToB2(p));
    }
    out.Set(v.data(), static_cast<int32>(v.size()));
    return true;
}

ShapeFactory::Result ShapeFactory::Build(const std::vector<Collider2D::LocalShape>& local,
                                         const Affine2& frame) {
    using Kind = Collider2D::LocalShape::Kind;
    Result out;
    for (const Collider2D::LocalShape& s : local) {
        switch (s.kind) {
            case Kind::Circle: {
                const Vector2 c = frame.Apply(s.center);
                // A Box2D circle has a single radius, so uneven scaling cannot make an ellipse.
                // With a MaxScale of 3, a radius of 0.5 or -0.5 becomes 1.5.
                const float r = std::fabs(s.radius) * frame.MaxScale();
                // Written as a negated >= so that a NaN radius fails too.
                if (!Finite(c) || !(r >= kMinRadius) || !std::isfinite(r)) {
                    out.skippedSomething = true;
                    break;
                }
                auto circle = std::make_unique<b2CircleShape>();
                circle->m_p = ToB2(c);
                circle->m_radius = r;
                out.shapes.push_back(std::move(circle));
                break;
            }
            case Kind::Polygon: {
                std::vector<Vector2> placed;
                placed.reserve(s.points.size());
                for (const Vector2& p : s.points) {
                    placed.push_back(frame.Apply(p));
                }
                std::vector<std::vector<Vector2>> pieces;
                if (!ConvexDecomposer::Decompose(placed, b2_maxPolygonVertices, kPolygonWeld,
                                                 pieces)) {
                    // Not a reason to stop: whatever pieces did come out are still built below.
                    out.skippedSomething = true;
                }
                for (const auto& piece : pieces) {
                    auto polygon = std::make_unique<b2PolygonShape>();
                    if (MakePolygon(piece, *polygon)) {
                        out.shapes.push_back(std::move(polygon));
                    } else {
                        out.skippedSomething = true;
                    }
                }
                break;
            }
            case Kind::Chain: {
                std::vector<Vector2> placed;
                placed.reserve(s.points.size());
                for (const Vector2& p : s.points) {
                    placed.push_back(frame.Apply(p));
                }
                const float r = std::fabs(s.radius) * frame.MaxScale();
                // Must be set before BuildChain, which reads it from the result. A radius that is
                // not finite counts as zero and the chain is still built.
                out.chainRadius = std::isfinite(r) ? r : 0;
                // A negative determinant means the frame mirrors.
                BuildChain(placed, s.closed, s.solid, frame.Determinant() < 0, out);
                break;
            }
        }
    }
    return out;
}

}  // namespace df

/*
 * Cuts an outline into convex pieces with a limited number of points. Decompose runs the stages in
 * order: Clean tidies the outline and fixes its winding, Triangulate cuts it unless it is convex
 * already, TryMerge joins neighbours as long as the result is convex and small enough, and
 * oversized polygons are finally split into fans. Between the stages polygons are lists of indices
 * into the cleaned points, so shared corners are found by comparing integers. The later stages
 * rely on the counter-clockwise order that Clean establishes.
 */
#include "platform/physics2d/detail/ConvexDecomposer.h"

#include <algorithm>
#include <cmath>

namespace df {

namespace {

using Index = std::vector<int>;

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn and 0 on a line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Collinear within a hair of the segment's length, so float noise does not make fake corners.
bool NearlyCollinear(Vector2 a, Vector2 b, Vector2 c) {
    constexpr float kRelative = 1e-5f;
    // The cross product is len times the height of b over a-c, so the test allows a height of 1e-5
    // of the length: 0.0001 for a segment of 10. The lower bound keeps len above zero when a and c
    // coincide; such a spike counts as collinear.
    const float len = std::max((c - a).magnitude(), 1e-12f);
    return std::fabs(Cross(a, b, c)) <= kRelative * len * len;
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Needs a counter-clockwise triangle. Points on the border count as inside, so a corner that
    // merely touches a candidate ear blocks it.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IndexPolygonConvex(const std::vector<Vector2>& v, const Index& poly) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = v[static_cast<size_t>(poly[i])];
        const Vector2 b = v[static_cast<size_t>(poly[(i + 1) % n])];
        const Vector2 c = v[static_cast<size_t>(poly[(i + 2) % n])];
        // A right turn makes the polygon concave unless it is small enough to be float noise.
        if (Cross(a, b, c) < 0 && !NearlyCollinear(a, b, c)) {
            return false;
        }
    }
    return true;
}

// Ear clipping over indices into `v` (counter-clockwise). False when no ear is left, which
// only happens for outlines that cross themselves.
bool Triangulate(const std::vector<Vector2>& v, std::vector<Index>& triangles) {
    Index rest(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        rest[i] = static_cast<int>(i);
    }
    // Each round clips one corner and starts over with the shorter list, so n points give n - 2
    // triangles. Needs at least three points, which Clean guarantees.
    while (rest.size() > 3) {
        const size_t n = rest.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const int ia = rest[(i + n - 1) % n];
            const int ib = rest[i];
            const int ic = rest[(i + 1) % n];
            const Vector2 a = v[static_cast<size_t>(ia)];
            const Vector2 b = v[static_cast<size_t>(ib)];
            const Vector2 c = v[static_cast<size_t>(ic)];
            if (Cross(a, b, c) <= 0) {
                continue;  // reflex or flat corner
            }
            bool empty = true;
            for (int j : rest) {
                if (j != ia && j != ib && j != ic &&
                    PointInTriangle(v[static_cast<size_t>(j)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                triangles.push_back({ia, ib, ic});
                rest.erase(rest.begin() + static_cast<long>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            // The triangles clipped so far stay in the list for the caller to use; the remaining
            // outline is left out.
            return false;
        }
    }
    triangles.push_back(rest);
    return true;
}

// Joins two counter-clockwise polygons that share the edge u-v (u→v in `p`, v→u in `q`).
bool TryMerge(const Index& p, const Index& q, Index& merged) {
    const size_t np = p.size();
    const size_t nq = q.size();
    for (size_t i = 0; i < np; ++i) {
        const int u = p[i];
        const int w = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            // Neighbours with the same winding run along their shared edge in opposite directions,
            // so q must hold it as w→u.
            if (q[j] != w || q[(j + 1) % nq] != u) {
                continue;
            }
            merged.clear();
            // p from w round to u, then q's points strictly between u and w.
            for (size_t k = 0; k < np; ++k) {
                merged.push_back(p[(i + 1 + k) % np]);
            }
            // Starts at 2 because q[j] and q[j + 1] are w and u, already taken from p. Merging {0,
            // 1, 2} with {0, 2, 3} gives {0, 1, 2, 3}: np + nq - 2 points.
            for (size_t k = 2; k < nq; ++k) {
                merged.push_back(q[(j + k) % nq]);
            }
            return true;
        }
    }
    return false;
}

}  // namespace

// The shoelace sum, positive for counter-clockwise outlines. It adds up in double because large
// coordinates would cancel badly in float.
float ConvexDecomposer::SignedArea(const std::vector<Vector2>& polygon) {
    double twice = 0;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice / 2);
}

// Expects counter-clockwise points: a clockwise square turns right at each corner and is reported
// as not convex.
bool ConvexDecomposer::IsConvex(const std::vector<Vector2>& polygon) {
    Index all(polygon.size());
    for (size_t i = 0; i < polygon.size(); ++i) {
        all[i] = static_cast<int>(i);
    }
    return IndexPolygonConvex(polygon, all);
}

std::vector<Vector2> ConvexDecomposer::Clean(const std::vector<Vector2>& outline,
                                             float weldDistance) {
    std::vector<Vector2> pts;
    const float weldSq = weldDistance * weldDistance;
    for (const Vector2& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            // One NaN or infinite coordinate rejects the whole outline.
            return {};
        }
        // Compares with the last point kept, not the last one read, so a run of tiny steps cannot
        // vanish altogether. With a weld distance of 0.1 and x at 0, 0.06 and 0.12, the middle
        // point goes and the last one stays.
        if (pts.empty() || (p - pts.back()).sqrMagnitude() > weldSq) {
            pts.push_back(p);
        }
    }
    // The outline closes on itself, so a last point that repeats the first is a duplicate too.
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= weldSq) {
        pts.pop_back();
    }
    // Removing one collinear point can make its neighbours collinear; repeat until stable.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const size_t n = pts.size();
            if (NearlyCollinear(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) {
                // The next point moves into slot i and is passed over in this round; setting
                // `changed` makes another round look at it.
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    if (pts.size() < 3) {
        return {};
    }
    if (SignedArea(pts) < 0) {
        std::reverse(pts.begin(), pts.end());
    }
    return pts;
}

bool ConvexDecomposer::Decompose(const std::vector<Vector2>& outline, int maxVertices,
                                 float weldDistance, std::vector<std::vector<Vector2>>& pieces) {
    const std::vector<Vector2> v = Clean(outline, weldDistance);
    if (v.empty()) {
        // Nothing usable is left, and `pieces` is untouched. Otherwise new pieces are added behind
        // those already in it.
        return false;
    }
    // At least 3, since a smaller limit allows no triangle and the fan below, which advances by
    // limit - 2, would not move on.
    const size_t limit = static_cast<size_t>(std::max(maxVertices, 3));
    std::vector<Index> polys;
    bool ok = true;
    if (IsConvex(v)) {
        Index all(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            all[i] = static_cast<int>(i);
        }
        polys.push_back(std::move(all));
    } else {
        ok = Triangulate(v, polys);
    }
    // Merge neighbours greedily; a large convex outline is split again below.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < polys.size() && !merged; ++i) {
            for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
                Index joined;
                // The joined size is checked first as it is cheap: two triangles make 3 + 3 - 2 =
                // 4 points.
                if (polys[i].size() + polys[j].size() - 2 <= limit &&
                    TryMerge(polys[i], polys[j], joined) && IndexPolygonConvex(v, joined)) {
                    polys[i] = std::move(joined);
                    // As j is greater than i, erasing it leaves the joined polygon in place. The
                    // search then starts again, since the larger polygon may have new partners.
                    polys.erase(polys.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
        }
    }
    for (const Index& poly : polys) {
        // A convex polygon with too many points becomes a fan of pieces sharing its first point.
        for (size_t start = 1; start + 1 < poly.size(); start += limit - 2) {
            // With ten points and a limit of 8 the first piece is 0 to 7 and the next start is 7,
            // giving 0, 7, 8, 9. Both pieces hold the edge 0-7, so no gap opens between them.
            std::vector<Vector2> piece = {v[static_cast<size_t>(poly[0])]};
            for (size_t k = start; k < poly.size() && piece.size() < limit; ++k) {
                piece.push_back(v[static_cast<size_t>(poly[k])]);
            }
            if (piece.size() >= 3) {
                pieces.push_back(std::move(piece));
            }
        }
    }
    // False after a failed triangulation, even though the pieces salvaged from it have been added.
    return ok;
}

}  // namespace df

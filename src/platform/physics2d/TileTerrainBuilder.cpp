/*
 * Collects collision polygons cell by cell and merges them into as few outlines as their shared
 * edges allow. The Add methods store shapes in cell units, from 0 to 1, wound counter-clockwise.
 * Build snaps them to an integer lattice, cancels every edge that two neighbours run along in
 * opposite directions, and walks the remaining edges into closed loops. The common winding is what
 * makes this work: shared edges meet as reverses, outer borders come out counter-clockwise and
 * holes clockwise. Build leaves the collected shapes as they are, so more can be added and it can
 * be called again.
 */
#include "platform/physics2d/TileTerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/core/Log.h"

namespace df {

namespace {

// Shapes are snapped to a lattice of this many steps per cell, so that corners shared by
// neighbouring tiles are exactly equal and their common edges cancel exactly.
constexpr double kStepsPerCell = 1024;
// Points a hair outside their cell (editor rounding) are pulled in.
constexpr float kCellSlack = 1e-3f;

// A lattice point counted from the corner of cell (0, 0), not from its own cell. The default
// ordering, x first and then y, lets it serve as a map key.
struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
    auto operator<=>(const Point&) const = default;
};
using Edge = std::pair<Point, Point>;

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, and exactly zero when it lies on that line, which integers can tell without a tolerance.
std::int64_t Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// How far b reaches along the direction from o to a, scaled by that length: 0 level with o, and
// the squared length level with a.
std::int64_t Dot(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.x - o.x) + (a.y - o.y) * (b.y - o.y);
}

// The shoelace sum, positive for counter-clockwise loops. A full cell at the origin gives 2 * 1024
// * 1024 = 2097152.
std::int64_t TwiceArea(const std::vector<Point>& loop) {
    std::int64_t twice = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const Point a = loop[i];
        const Point b = loop[(i + 1) % loop.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    auto side = [](Vector2 o, Vector2 p, Vector2 q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    const float d1 = side(c, d, a);
    const float d2 = side(c, d, b);
    const float d3 = side(a, b, c);
    const float d4 = side(a, b, d);
    // The strict signs accept only a true crossing, where each segment has its ends on both sides
    // of the other; segments that merely touch or overlap along a line do not count.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfCrossing(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        // Starts two edges on, because consecutive edges share a corner. In the bow tie (0,0),
        // (1,1), (1,0), (0,1) edges 0 and 2 cross.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;  // neighbours through the closing edge
            }
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

// Left-most turn first: at a corner where two regions touch, the walk stays in its own region.
double Turn(Point from, Point at, Point to) {
    const double ix = static_cast<double>(at.x - from.x);
    const double iy = static_cast<double>(at.y - from.y);
    const double ox = static_cast<double>(to.x - at.x);
    const double oy = static_cast<double>(to.y - at.y);
    // The signed angle between the incoming and the outgoing direction: 0 goes straight on, +π/2
    // is a square left turn and −π/2 a square right turn.
    return std::atan2(ix * oy - iy * ox, ix * ox + iy * oy);
}

// Drops points that lie on the line through their neighbours (within half a lattice step).
std::vector<Point> Simplify(std::vector<Point> loop) {
    bool changed = true;
    // Removing a point gives its neighbours a new line to be judged against, and the index then
    // steps past one of them, so passes repeat until one removes nothing.
    while (changed && loop.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < loop.size() && loop.size() >= 3; ++i) {
            const size_t n = loop.size();
            const Point a = loop[(i + n - 1) % n];
            const Point b = loop[i];
            const Point c = loop[(i + 1) % n];
            const double len =
                std::hypot(static_cast<double>(c.x - a.x), static_cast<double>(c.y - a.y));
            // The cross product divided by the length from a to c is the distance of b from that
            // line, hence half a step times the length. The dot product requires b to lie between
            // its neighbours, so the tip of a spike is not taken for a straight point.
            const bool straight =
                std::fabs(static_cast<double>(Cross(a, b, c))) <= 0.5 * len && Dot(b, a, c) <= 0;
            if (b == a || straight) {
                loop.erase(loop.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return loop;
}

struct Shape {
    int cellX;
    int cellY;
    std::vector<Point> points;
};

// Turns shapes into the outlines of their union by cancelling shared edges. It relies on every
// shape being counter-clockwise, on the lattice and inside its cell. Two full cells side by side
// leave six edges after the common one cancels, and Simplify brings that loop down to four
// corners.
std::vector<std::vector<Point>> Merge(const std::vector<Shape>& shapes) {
    // Corners by cell, to find the corners of neighbours that lie along an edge.
    std::map<std::pair<int, int>, std::vector<Point>> corners;
    for (const Shape& s : shapes) {
        auto& list = corners[{s.cellX, s.cellY}];
        list.insert(list.end(), s.points.begin(), s.points.end());
    }
    // Every edge, split where a neighbour's corner lies on it, so shared stretches match.
    std::map<Edge, int> edges;
    for (const Shape& s : shapes) {
        const size_t n = s.points.size();
        for (size_t i = 0; i < n; ++i) {
            const Point a = s.points[i];
            const Point b = s.points[(i + 1) % n];
            // The squared length, on the same scale as t below, so a cut strictly between 0 and
            // len lies inside the edge.
            const std::int64_t len = Dot(a, b, b);
            std::vector<std::pair<std::int64_t, Point>> cuts;
            // Shapes stay within their cells, so a corner lying on this edge can only come from
            // this cell or the eight around it.
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    auto it = corners.find({s.cellX + dx, s.cellY + dy});
                    if (it == corners.end()) {
                        continue;
                    }
                    for (const Point& c : it->second) {
                        const std::int64_t t = Dot(a, b, c);
                        if (Cross(a, b, c) == 0 && t > 0 && t < len) {
                            cuts.emplace_back(t, c);
                        }
                    }
                }
            }
            // Ordered by distance from a, so the pieces run end to end. A corner halfway along a
            // full side splits it into two pieces of 512 steps.
            std::sort(cuts.begin(), cuts.end());
            Point from = a;
            for (const auto& [t, c] : cuts) {
                // The same corner can come from several shapes; repeating it would make an edge of
                // no length.
                if (c != from) {
                    ++edges[{from, c}];
                    from = c;
                }
            }
            ++edges[{from, b}];
        }
    }
    // An edge met by its reverse lies between two shapes: both go.
    for (auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // Counts and not flags, since the same edge can occur more than once. When the loop later
        // reaches the reverse edge, one of the two counts is already 0 and nothing more is taken.
        if (reverse != edges.end()) {
            const int both = std::min(count, reverse->second);
            count -= both;
            reverse->second -= both;
        }
    }
    std::map<Point, std::vector<Point>> outgoing;
    size_t remaining = 0;
    for (const auto& [edge, count] : edges) {
        for (int k = 0; k < count; ++k) {
            outgoing[edge.first].push_back(edge.second);
            ++remaining;
        }
    }
    std::vector<std::vector<Point>> loops;
    while (remaining > 0) {
        // A positive `remaining` means some list still holds an edge, so the search finds one. The
        // map's order makes the start the left-most point with an edge left, and the lowest among
        // equals.
        auto startIt = std::find_if(outgoing.begin(), outgoing.end(),
                                    [](const auto& entry) { return !entry.second.empty(); });
        const Point start = startIt->first;
        std::vector<Point> loop = {start};
        Point prev = start;
        Point cur = startIt->second.front();
        startIt->second.erase(startIt->second.begin());
        --remaining;
        bool closed = true;
        while (cur != start) {
            loop.push_back(cur);
            std::vector<Point>& options = outgoing[cur];
            if (options.empty()) {
                closed = false;  // cannot happen for closed input shapes; drop the scrap
                break;
            }
            // Usually there is one way on. Where two regions meet at a corner there are several,
            // and the sharpest left turn is taken.
            size_t best = 0;
            for (size_t k = 1; k < options.size(); ++k) {
                if (Turn(prev, cur, options[k]) > Turn(prev, cur, options[best])) {
                    best = k;
                }
            }
            prev = cur;
            cur = options[best];
            options.erase(options.begin() + static_cast<long>(best));
            --remaining;
        }
        if (closed) {
            std::vector<Point> simple = Simplify(std::move(loop));
            // Needs three corners and some area to be an outline; the sign is kept, since Build
            // reads holes from it.
            if (simple.size() >= 3 && TwiceArea(simple) != 0) {
                loops.push_back(std::move(simple));
            }
        }
    }
    return loops;
}

}  // namespace

TileTerrainBuilder::TileTerrainBuilder(Vector2 origin, Vector2 cellSize)
    : origin_(origin), cellSize_(cellSize) {}

void TileTerrainBuilder::AddSolidCell(int x, int y, bool oneWay) {
    // The whole cell, counter-clockwise like every stored shape.
    shapes_.push_back({x, y, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, oneWay});
}

bool TileTerrainBuilder::AddCellPolygon(int x, int y, const std::vector<Vector2>& points,
                                        bool oneWay, std::string* problem) {
    // Gives the reason to the caller who passed `problem`, and otherwise logs it. It returns
    // false, and each use comes before the shape is stored, so a refused polygon leaves the
    // builder unchanged.
    auto reject = [&](const std::string& why) {
        const std::string text =
            "cell (" + std::to_string(x) + ", " + std::to_string(y) + "): collision polygon " + why;
        if (problem) {
            *problem = text;
        } else {
            Log::Warning("tile terrain: " + text + "; it is left out");
        }
        return false;
    };
    if (points.size() < 3) {
        return reject("has fewer than three corners");
    }
    std::vector<Vector2> pts;
    for (const Vector2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return reject("has a corner that is not a number");
        }
        if (p.x < -kCellSlack || p.x > 1 + kCellSlack || p.y < -kCellSlack ||
            p.y > 1 + kCellSlack) {
            return reject("reaches outside its cell");
        }
        // Pulls in what the slack let through: 1.0005 becomes 1, so the corner lands on the cell
        // border and can match the neighbour's.
        pts.push_back({std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)});
    }
    if (SelfCrossing(pts)) {
        return reject("crosses itself");
    }
    double twice = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2 a = pts[i];
        const Vector2 b = pts[(i + 1) % pts.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // `twice` is double the area in cells, 2 for a full cell, so this refuses anything below
    // 1/2048 of a cell.
    if (std::fabs(twice) < 1.0 / kStepsPerCell) {
        return reject("has no area");
    }
    // Either winding is accepted from the caller, but Merge needs counter-clockwise.
    if (twice < 0) {
        std::reverse(pts.begin(), pts.end());
    }
    shapes_.push_back({x, y, std::move(pts), oneWay});
    return true;
}

std::vector<TileTerrainOutline> TileTerrainBuilder::Build() const {
    std::vector<TileTerrainOutline> out;
    // Solid and one-way shapes are merged apart, so the border between the two kinds stays in both
    // outlines.
    for (const bool oneWay : {false, true}) {
        std::vector<Shape> group;
        for (const CellShape& c : shapes_) {
            if (c.oneWay != oneWay) {
                continue;
            }
            Shape s{c.x, c.y, {}};
            for (const Vector2& p : c.points) {
                // The cell number is added before rounding, so both sides of a border give the
                // same integer: x = 1 in cell 2 and x = 0 in cell 3 both become 3072.
                const Point q{std::llround((c.x + static_cast<double>(p.x)) * kStepsPerCell),
                              std::llround((c.y + static_cast<double>(p.y)) * kStepsPerCell)};
                // Snapping can make neighbouring corners equal. The comparison with the front also
                // drops a last point that repeats the first.
                if (s.points.empty() || (q != s.points.back() && q != s.points.front())) {
                    s.points.push_back(q);
                }
            }
            // Checked again after snapping, which can flatten a thin sliver that passed the test
            // when it was added.
            if (s.points.size() >= 3 && TwiceArea(s.points) > 0) {
                group.push_back(std::move(s));
            }
        }
        for (const std::vector<Point>& loop : Merge(group)) {
            TileTerrainOutline outline;
            outline.oneWay = oneWay;
            // The walk keeps the solid on its left, so the border of a gap runs clockwise: a ring
            // of eight cells around an empty one gives an outer loop and a hole.
            outline.hole = TwiceArea(loop) < 0;
            for (const Point& p : loop) {
                // Back from lattice to world: 1536 steps are 1.5 cells, which with an origin of 10
                // and cells 2 wide is 13.
                outline.points.push_back(
                    {origin_.x +
                         static_cast<float>(static_cast<double>(p.x) / kStepsPerCell) * cellSize_.x,
                     origin_.y + static_cast<float>(static_cast<double>(p.y) / kStepsPerCell) *
                                     cellSize_.y});
            }
            out.push_back(std::move(outline));
        }
    }
    return out;
}

}  // namespace df

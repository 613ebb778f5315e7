/*
 * Cuts each closed loop into trapezoids fixed in its body's frame and files every trapezoid's
 * world box in one tree under its piece id. A lookup goes from the tree to a piece, from the piece
 * to its loop, and tests the point after taking it back through that loop's stored transform.
 * Loops and pieces live in slots reused through free lists, so their indices hold while others
 * come and go. The proxy keeps its loop's index in solidLoop, negative for none; a proxy that has
 * a loop must go through Remove before the next Add, which overwrites that index.
 */
#include "platform/physics2d/detail/SolidRegions.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/physics2d/detail/ColliderProxy.h"

namespace df {

namespace {

// Where edge a→b (not horizontal) crosses the height y.
float XAt(const b2Vec2 (&edge)[2], float y) {
    // Linear interpolation, whichever end is higher: the edge (0,0) to (4,2) at y = 1 gives 0 + 1
    // * 4 / 2 = 2.
    const b2Vec2 a = edge[0];
    const b2Vec2 b = edge[1];
    return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
}

// Shoelace sum, positive for counter-clockwise loops: the square (0,0), (2,0), (2,2), (0,2) sums
// to 8, so its area is 4. Doubles limit the cancellation when a loop lies far from the origin.
float SignedArea(const std::vector<b2Vec2>& loop) {
    double twice = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const b2Vec2 a = loop[i];
        const b2Vec2 b = loop[(i + 1) % loop.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice / 2);
}

}  // namespace

// Half-open on both axes, so a point on the border between two pieces of a loop counts once: with
// bands [0,1) and [1,3), y = 1 falls in the upper one. Counting it twice would add the loop's
// winding twice in the tally.
bool SolidRegions::Piece::Contains(b2Vec2 p) const {
    return p.y >= y0 && p.y < y1 && p.x >= XAt(left, p.y) && p.x < XAt(right, p.y);
}

b2AABB SolidRegions::WorldBox(const Piece& piece, const b2Transform& xf) const {
    const b2Vec2 corners[4] = {{XAt(piece.left, piece.y0), piece.y0},
                               {XAt(piece.left, piece.y1), piece.y1},
                               {XAt(piece.right, piece.y0), piece.y0},
                               {XAt(piece.right, piece.y1), piece.y1}};
    b2AABB box;
    box.lowerBound = box.upperBound = b2Mul(xf, corners[0]);
    for (const b2Vec2& c : corners) {
        const b2Vec2 w = b2Mul(xf, c);
        box.lowerBound = b2Min(box.lowerBound, w);
        box.upperBound = b2Max(box.upperBound, w);
    }
    return box;
}

// Bands between consecutive corner heights; in each, the edges that cross it, left to right,
// bound the inside in pairs. A pair that continues from the band below widens that piece
// instead of starting a new one, so a tall wall is one piece, not one per band.
void SolidRegions::Cut(const std::vector<b2Vec2>& loop, int loopIndex) {
    std::vector<float> heights;
    heights.reserve(loop.size());
    for (const b2Vec2& p : loop) {
        heights.push_back(p.y);
    }
    std::sort(heights.begin(), heights.end());
    // Equal heights would make bands of no height; a loop that is wholly flat keeps one height and
    // yields no pieces.
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    struct Crossing {
        float x;
        size_t edge;
    };
    std::vector<Crossing> crossings;
    std::map<std::pair<size_t, size_t>, int> open;  // (left edge, right edge) → piece
    std::map<std::pair<size_t, size_t>, int> next;
    const size_t n = loop.size();
    for (size_t band = 0; band + 1 < heights.size(); ++band) {
        const float y0 = heights[band];
        const float y1 = heights[band + 1];
        const float mid = 0.5f * (y0 + y1);
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const b2Vec2 a = loop[i];
            const b2Vec2 b = loop[(i + 1) % n];
            // A horizontal edge has both ends on the same side and is left out, so XAt never
            // divides by zero here. A closed loop changes sides an even number of times, which
            // lets the crossings be paired.
            if ((a.y < mid) != (b.y < mid)) {
                const b2Vec2 edge[2] = {a, b};
                crossings.push_back({XAt(edge, mid), i});
            }
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        next.clear();
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const std::pair<size_t, size_t> edges{crossings[k].edge, crossings[k + 1].edge};
            // In the L-shape (0,0), (4,0), (4,1), (2,1), (2,3), (0,3), band 0 to 1 lies between
            // edges 5 and 1, band 1 to 3 between edges 5 and 3. The pair differs, so a second
            // piece starts.
            if (auto it = open.find(edges); it != open.end()) {
                pieces_[static_cast<size_t>(it->second)].y1 = y1;
                next[edges] = it->second;
                continue;
            }
            Piece piece;
            piece.loop = loopIndex;
            piece.y0 = y0;
            piece.y1 = y1;
            // Whole edges are kept, not cut to the band, so raising y1 later is enough to extend
            // the piece.
            piece.left[0] = loop[edges.first];
            piece.left[1] = loop[(edges.first + 1) % n];
            piece.right[0] = loop[edges.second];
            piece.right[1] = loop[(edges.second + 1) % n];
            int id;
            if (!freePieces_.empty()) {
                id = freePieces_.back();
                freePieces_.pop_back();
                pieces_[static_cast<size_t>(id)] = piece;
            } else {
                id = static_cast<int>(pieces_.size());
                pieces_.push_back(piece);
            }
            loops_[static_cast<size_t>(loopIndex)].pieces.push_back(id);
            next[edges] = id;
        }
        open.swap(next);
    }
}

void SolidRegions::Add(ColliderProxy& proxy, const std::vector<b2Vec2>& loop, bool solidInside,
                       const b2Transform& xf, std::uint32_t layers) {
    if (loop.size() < 3) {
        return;
    }
    int index;
    if (!freeLoops_.empty()) {
        index = freeLoops_.back();
        freeLoops_.pop_back();
        loops_[static_cast<size_t>(index)] = Loop{};
    } else {
        index = static_cast<int>(loops_.size());
        loops_.emplace_back();
    }
    Loop& l = loops_[static_cast<size_t>(index)];
    l.proxy = &proxy;
    l.winding = solidInside ? 1 : -1;
    // The sign is dropped because solidInside already decides the winding; the area only ranks
    // nested outlines by size.
    l.area = std::abs(SignedArea(loop));
    l.xf = xf;
    l.layers = layers;
    Cut(loop, index);
    for (int id : loops_[static_cast<size_t>(index)].pieces) {
        Piece& piece = pieces_[static_cast<size_t>(id)];
        piece.node = tree_.Insert(id, WorldBox(piece, xf), layers);
    }
    proxy.solidLoop = index;
}

void SolidRegions::Remove(ColliderProxy& proxy) {
    if (proxy.solidLoop < 0) {
        return;
    }
    Loop& l = loops_[static_cast<size_t>(proxy.solidLoop)];
    for (int id : l.pieces) {
        // The node must leave the tree before the slot is reset, which wipes the node number.
        tree_.Remove(pieces_[static_cast<size_t>(id)].node);
        pieces_[static_cast<size_t>(id)] = Piece{};
        freePieces_.push_back(id);
    }
    l = Loop{};
    freeLoops_.push_back(proxy.solidLoop);
    proxy.solidLoop = -1;
}

void SolidRegions::Move(ColliderProxy& proxy, const b2Transform& xf) {
    if (proxy.solidLoop < 0) {
        return;
    }
    Loop& l = loops_[static_cast<size_t>(proxy.solidLoop)];
    // Lookups use this transform to bring the point into the body frame, so it must change along
    // with the boxes. The pieces themselves need no new cut.
    l.xf = xf;
    for (int id : l.pieces) {
        Piece& piece = pieces_[static_cast<size_t>(id)];
        tree_.Remove(piece.node);
        piece.node = tree_.Insert(id, WorldBox(piece, xf), l.layers);
    }
}

void SolidRegions::SetLayers(ColliderProxy& proxy, std::uint32_t layers) {
    if (proxy.solidLoop < 0) {
        return;
    }
    Loop& l = loops_[static_cast<size_t>(proxy.solidLoop)];
    // Kept on the loop as well as in the tree: Move inserts with this copy and AtAmong filters by
    // it.
    l.layers = layers;
    for (int id : l.pieces) {
        tree_.SetLayers(pieces_[static_cast<size_t>(id)].node, layers);
    }
}

void SolidRegions::Maintain() {
    constexpr int kMinInsertsForRebuild = 32;
    constexpr float kRebuildShare = 0.25f;
    if (tree_.WornDown(kMinInsertsForRebuild, kRebuildShare)) {
        // Each piece takes its new node number, since later removals and layer changes reach the
        // tree through it.
        tree_.Rebuild([this](int id, int node) { pieces_[static_cast<size_t>(id)].node = node; });
    }
}

}  // namespace df

#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics2d/detail/AabbTree.h"
#include "platform/physics2d/detail/ColliderProxy.h"

namespace df {

// The inside of the closed chains marked solid (terrain outlines), for "does this point lie in
// the ground" tests. Each loop's enclosed area is cut into trapezoids in its body's frame, all
// of them in one tree. A point is in solid ground when the loops around it wind positively:
// an outline whose inside is solid (counter-clockwise in its collider's frame) counts +1, the
// outline of a hole (clockwise) −1. The point then belongs to the smallest solid outline
// around it, so an island in a hole is told apart from the ground around the hole.
class SolidRegions {
  public:
    // `loop` in the body frame (first point not repeated); `solidInside` when the collider's
    // frame keeps its inside solid (false for a hole's outline).
    void Add(ColliderProxy& proxy, const std::vector<b2Vec2>& loop, bool solidInside,
             const b2Transform& xf, std::uint64_t layers);
    void Remove(ColliderProxy& proxy);
    // The body moved.
    void Move(ColliderProxy& proxy, const b2Transform& xf);
    void SetLayers(ColliderProxy& proxy, std::uint64_t layers);
    void Maintain() {
        if (tree_.insertsSinceBuild() >= kMinInsertsForRebuild) {
            Rebuild();
        }
    }

    // The collider whose solid inside holds `p`, among those on `layers` that `visible`
    // accepts; null when `p` is not in solid ground.
    template <class Visible>
    ColliderProxy* At(b2Vec2 p, std::uint64_t layers, Visible visible) const;
    // The same, looking only at these pieces (all those over some box around `p`).
    template <class Visible>
    ColliderProxy* AtAmong(b2Vec2 p, const std::vector<int>& pieces, std::uint64_t layers,
                           Visible visible) const;
    // visit(piece) for the pieces on these layers whose boxes overlap `box`.
    template <class Visit>
    void Pieces(const b2AABB& box, std::uint64_t layers, Visit visit) const {
        tree_.Query(box, layers, [&](int id) {
            visit(id);
            return true;
        });
    }
    // Counts every change, as QueryIndex::version does.
    std::uint64_t version() const { return version_; }

  private:
    static constexpr int kMinInsertsForRebuild = 32;

    void Rebuild();

    // Between two edges of the loop over [y0, y1): its left edge runs from `left[0]` to
    // `left[1]`, its right edge likewise; neither is horizontal.
    struct Piece {
        int loop = -1;
        float y0 = 0;
        float y1 = 0;
        b2Vec2 left[2];
        b2Vec2 right[2];
        int node = -1;
        bool Contains(b2Vec2 p) const;
    };
    struct Loop {
        ColliderProxy* proxy = nullptr;
        int winding = 0;  // +1 or -1
        float area = 0;
        b2Transform xf;
        std::uint64_t layers = 0;
        std::vector<int> pieces;
    };

    // Adds up the loops around a point, one piece at a time.
    struct Tally {
        int winding = 0;
        const Loop* smallest = nullptr;
        void Add(const Loop& loop);
        ColliderProxy* Result() const {
            return winding > 0 && smallest ? smallest->proxy : nullptr;
        }
    };

    b2AABB WorldBox(const Piece& piece, const b2Transform& xf) const;
    void Cut(const std::vector<b2Vec2>& loop, int loopIndex);

    std::vector<Loop> loops_;
    std::vector<int> freeLoops_;
    std::vector<Piece> pieces_;
    std::vector<int> freePieces_;
    AabbTree tree_;
    std::uint64_t version_ = 0;
};

inline void SolidRegions::Tally::Add(const Loop& loop) {
    winding += loop.winding;
    if (loop.winding > 0 &&
        (!smallest || loop.area < smallest->area ||
         (loop.area == smallest->area && loop.proxy->sequence < smallest->proxy->sequence))) {
        smallest = &loop;
    }
}

template <class Visible>
ColliderProxy* SolidRegions::At(b2Vec2 p, std::uint64_t layers, Visible visible) const {
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    Tally tally;
    tree_.Query(box, layers, [&](int id) {
        const Piece& piece = pieces_[static_cast<size_t>(id)];
        const Loop& loop = loops_[static_cast<size_t>(piece.loop)];
        if (visible(*loop.proxy) && piece.Contains(b2MulT(loop.xf, p))) {
            tally.Add(loop);
        }
        return true;
    });
    return tally.Result();
}

template <class Visible>
ColliderProxy* SolidRegions::AtAmong(b2Vec2 p, const std::vector<int>& pieces, std::uint64_t layers,
                                     Visible visible) const {
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    Tally tally;
    for (int id : pieces) {
        const Piece& piece = pieces_[static_cast<size_t>(id)];
        const Loop& loop = loops_[static_cast<size_t>(piece.loop)];
        // The box test At's search makes, and far cheaper than the piece's own.
        if ((loop.layers & layers) != 0 && b2TestOverlap(tree_.BoxOf(piece.node), box) &&
            visible(*loop.proxy) && piece.Contains(b2MulT(loop.xf, p))) {
            tally.Add(loop);
        }
    }
    return tally.Result();
}

}  // namespace df

#pragma once

#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_growable_stack.h>

namespace df {

// A ray's segment as a walk over boxes tests them: the boxes it may cross, cut shorter as
// nearer hits come in.
struct RaySegment {
    b2Vec2 p1;
    b2Vec2 p2;
    b2Vec2 v;  // separating axis for a segment against a box: |dot(v, p1 - c)| > dot(|v|, h)
    b2Vec2 absV;
    float maxFraction = 0;
    b2AABB bounds;

    // False for a ray of no length, which meets nothing.
    bool Start(const b2RayCastInput& input) {
        p1 = input.p1;
        p2 = input.p2;
        b2Vec2 r = p2 - p1;
        if (r.LengthSquared() <= 0) {
            return false;
        }
        r.Normalize();
        v = b2Cross(1.0f, r);
        absV = b2Abs(v);
        Cut(input.maxFraction);
        return true;
    }
    bool Meets(const b2AABB& box) const {
        if (!b2TestOverlap(box, bounds)) {
            return false;
        }
        const b2Vec2 c = box.GetCenter();
        const b2Vec2 h = box.GetExtents();
        return b2Abs(b2Dot(v, p1 - c)) - b2Dot(absV, h) <= 0.0f;
    }
    void Cut(float fraction) {
        maxFraction = fraction;
        const b2Vec2 t = p1 + maxFraction * (p2 - p1);
        bounds.lowerBound = b2Min(p1, t);
        bounds.upperBound = b2Max(p1, t);
    }
    b2RayCastInput Input() const {
        b2RayCastInput in;
        in.p1 = p1;
        in.p2 = p2;
        in.maxFraction = maxFraction;
        return in;
    }
};

// A bounding-volume tree over boxes tagged with caller ids. Box2D's own tree is built only
// by insertion, which in the order scenes load wears it down until a short ray visits a large
// part of it; this one is rebuilt top-down (median splits, O(n log n)) when insertions since
// the last build grow past a share of its size, so queries stay logarithmic.
//
// Every box also carries a set of bits (its layer's, say), and every inner node the union of
// its children's: a search for some bits skips whole branches that hold none of them (a sight
// line looking for the hero does not walk the terrain it crosses).
class AabbTree {
  public:
    // Adds a box; returns the node that holds it.
    int Insert(int id, const b2AABB& box, std::uint64_t layers);
    void Remove(int node);
    // Changes the layer bits of a box.
    void SetLayers(int node, std::uint64_t layers);
    int IdOf(int node) const { return nodes_[static_cast<size_t>(node)].id; }
    const b2AABB& BoxOf(int node) const { return nodes_[static_cast<size_t>(node)].box; }

    // Whether enough was inserted since the last build that a rebuild pays.
    bool WornDown(int minimum, float share) const;
    int insertsSinceBuild() const { return insertsSinceBuild_; }
    // Rebuilds from the boxes it holds; `moved(id, node)` learns where each one went.
    template <class Moved>
    void Rebuild(Moved moved);

    // visit(id) for every box overlapping `box` whose layer bits meet `layers`; stops when it
    // returns false.
    template <class Visit>
    void Query(const b2AABB& box, std::uint64_t layers, Visit visit) const;
    // The same for every box, whatever its layers.
    template <class Visit>
    void Query(const b2AABB& box, Visit visit) const;
    // Box2D's ray contract: callback(input, id) returns the new max fraction, 0 to stop, or a
    // negative value to go on unchanged. Only boxes whose layer bits meet `layers` are visited.
    template <class Callback>
    void RayCast(const b2RayCastInput& input, std::uint64_t layers, Callback callback) const;

    bool Bounds(b2AABB* bounds) const;
    int size() const { return leafCount_; }
    int height() const;
    // Sum of the node perimeters over the root's: near the depth for a good tree.
    float Quality() const;

  private:
    static constexpr int kNull = -1;
    struct Node {
        b2AABB box;
        int parent = kNull;
        int child1 = kNull;
        int child2 = kNull;        // kNull for a leaf
        int id = kNull;            // the caller's id, for a leaf
        std::uint64_t layers = 0;  // a leaf's own; the union of the children's for the others
        bool IsLeaf() const { return child1 == kNull; }
    };
    struct Item {
        b2AABB box;
        b2Vec2 center;
        int id;
        std::uint64_t layers;
    };

    template <bool kFiltered, class Visit>
    void Walk(const b2AABB& box, std::uint64_t layers, Visit visit) const;

    int Allocate();
    void Free(int node);
    void InsertNode(int leaf);
    void Refit(int node);
    int BuildRange(std::vector<Item>& items, int begin, int end, int parent);
    int HeightOf(int node) const;

    std::vector<Node> nodes_;
    int root_ = kNull;
    int freeList_ = kNull;
    int leafCount_ = 0;
    int insertsSinceBuild_ = 0;
    // Kept between rebuilds: the moving tree is rebuilt every few dozen steps, and a move
    // that triggers it should not allocate.
    std::vector<Item> rebuildItems_;
};

template <class Moved>
void AabbTree::Rebuild(Moved moved) {
    std::vector<Item>& items = rebuildItems_;
    items.clear();
    items.reserve(static_cast<size_t>(leafCount_));
    for (const Node& n : nodes_) {
        if (n.id != kNull && n.IsLeaf()) {
            items.push_back({n.box, n.box.GetCenter(), n.id, n.layers});
        }
    }
    nodes_.clear();
    freeList_ = kNull;
    root_ = kNull;
    insertsSinceBuild_ = 0;
    if (items.empty()) {
        return;
    }
    nodes_.reserve(2 * items.size());
    root_ = BuildRange(items, 0, static_cast<int>(items.size()), kNull);
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].IsLeaf()) {
            moved(nodes_[i].id, static_cast<int>(i));
        }
    }
}

// Children are tested before they go on the stack, so a branch that misses costs no push.
template <bool kFiltered, class Visit>
void AabbTree::Walk(const b2AABB& box, std::uint64_t layers, Visit visit) const {
    const auto meets = [&](int index) {
        const Node& n = nodes_[static_cast<size_t>(index)];
        return (!kFiltered || (n.layers & layers) != 0) && b2TestOverlap(n.box, box);
    };
    if (root_ == kNull || !meets(root_)) {
        return;
    }
    b2GrowableStack<int, 256> stack;
    stack.Push(root_);
    while (stack.GetCount() > 0) {
        const Node& n = nodes_[static_cast<size_t>(stack.Pop())];
        if (n.IsLeaf()) {
            if (!visit(n.id)) {
                return;
            }
            continue;
        }
        if (meets(n.child1)) {
            stack.Push(n.child1);
        }
        if (meets(n.child2)) {
            stack.Push(n.child2);
        }
    }
}

template <class Visit>
void AabbTree::Query(const b2AABB& box, std::uint64_t layers, Visit visit) const {
    Walk<true>(box, layers, visit);
}

template <class Visit>
void AabbTree::Query(const b2AABB& box, Visit visit) const {
    Walk<false>(box, 0, visit);
}

template <class Callback>
void AabbTree::RayCast(const b2RayCastInput& input, std::uint64_t layers, Callback callback) const {
    RaySegment ray;
    if (root_ == kNull || !ray.Start(input)) {
        return;
    }
    const auto meets = [&](const Node& n) { return (n.layers & layers) != 0 && ray.Meets(n.box); };
    if (!meets(nodes_[static_cast<size_t>(root_)])) {
        return;
    }
    // Children are tested before they go on the stack; a box is tested again when it comes
    // off it only if the segment was cut shorter in between.
    b2GrowableStack<int, 256> stack;
    stack.Push(root_);
    bool cut = false;
    while (stack.GetCount() > 0) {
        const Node& n = nodes_[static_cast<size_t>(stack.Pop())];
        if (cut && !meets(n)) {
            continue;
        }
        if (!n.IsLeaf()) {
            if (meets(nodes_[static_cast<size_t>(n.child1)])) {
                stack.Push(n.child1);
            }
            if (meets(nodes_[static_cast<size_t>(n.child2)])) {
                stack.Push(n.child2);
            }
            continue;
        }
        const float value = callback(ray.Input(), n.id);
        if (value == 0.0f) {
            return;
        }
        if (value > 0.0f) {
            cut = cut || value != ray.maxFraction;
            ray.Cut(value);
        }
    }
}

}  // namespace df

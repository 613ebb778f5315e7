/*
 * Keeps boxes in a binary tree whose leaves hold the caller's ids and whose inner nodes hold the
 * union of their two children's boxes and layer bits. Nodes live in one vector and link by index,
 * with freed slots chained for reuse. Inserting and removing a leaf patch the links around it and
 * then refit the ancestors up to the root, while a rebuild lays out the whole tree top-down from a
 * list of items. Node indices stay valid across inserts and removals of other leaves, but a
 * rebuild reassigns them.
 */
#include "platform/physics2d/detail/AabbTree.h"

#include <algorithm>

namespace df {

namespace {

// A flat box still has a perimeter where its area would be zero, so the costs below can tell thin
// boxes apart.
float Perimeter(const b2AABB& b) {
    return 2 * ((b.upperBound.x - b.lowerBound.x) + (b.upperBound.y - b.lowerBound.y));
}

b2AABB Union(const b2AABB& a, const b2AABB& b) {
    b2AABB u;
    u.Combine(a, b);
    return u;
}

}  // namespace

// May grow the vector, which invalidates references into it; callers take their references
// afterwards or work with indices.
int AabbTree::Allocate() {
    if (freeList_ != kNull) {
        const int node = freeList_;
        // The parent field of a free slot holds the next free index, so it must be read before the
        // reset on the next line.
        freeList_ = nodes_[static_cast<size_t>(node)].parent;
        nodes_[static_cast<size_t>(node)] = Node{};
        return node;
    }
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size() - 1);
}

void AabbTree::Free(int node) {
    Node& n = nodes_[static_cast<size_t>(node)];
    // The reset also clears the id. A free slot has no children and so looks like a leaf; Rebuild
    // tells it apart by that missing id.
    n = Node{};
    n.parent = freeList_;
    freeList_ = node;
}

// The id must not be -1, which Rebuild takes for a free slot.
int AabbTree::Insert(int id, const b2AABB& box, std::uint32_t layers) {
    const int leaf = Allocate();
    Node& n = nodes_[static_cast<size_t>(leaf)];
    n.box = box;
    n.id = id;
    n.layers = layers;
    InsertNode(leaf);
    ++leafCount_;
    ++insertsSinceBuild_;
    return leaf;
}

// Greedy descent by perimeter cost; rebuilds keep the quality up between inserts.
void AabbTree::InsertNode(int leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        nodes_[static_cast<size_t>(leaf)].parent = kNull;
        return;
    }
    // A copy, because the Allocate below may move the nodes.
    const b2AABB box = nodes_[static_cast<size_t>(leaf)].box;
    int index = root_;
    while (!nodes_[static_cast<size_t>(index)].IsLeaf()) {
        const Node& n = nodes_[static_cast<size_t>(index)];
        const float area = Perimeter(n.box);
        const float combined = Perimeter(Union(n.box, box));
        // Compares pairing with this node against going down. Take leaves A = [0,1]×[0,1] and B =
        // [3,4]×[0,1], whose parent has perimeter 10. A new unit box at x = 4 gives cost 24, A 16
        // and B 10, so it descends to B. At x = 20 the cost is 88 against 112 and 106, so it stops
        // and pairs with the parent.
        const float cost = 2 * combined;
        const float inheritance = 2 * (combined - area);
        auto descend = [&](int child) {
            const Node& c = nodes_[static_cast<size_t>(child)];
            const float grown = Perimeter(Union(box, c.box));
            // A leaf would need a new parent as large as the union, so it pays the full perimeter;
            // an inner child pays just its growth.
            return (c.IsLeaf() ? grown : grown - Perimeter(c.box)) + inheritance;
        };
        const float cost1 = descend(n.child1);
        const float cost2 = descend(n.child2);
        if (cost < cost1 && cost < cost2) {
            break;
        }
        index = cost1 < cost2 ? n.child1 : n.child2;
    }
    const int sibling = index;
    const int oldParent = nodes_[static_cast<size_t>(sibling)].parent;
    // The new inner node takes the sibling's place under the old parent and adopts both the
    // sibling and the leaf.
    const int newParent = Allocate();
    {
        Node& p = nodes_[static_cast<size_t>(newParent)];
        p.parent = oldParent;
        p.box = Union(box, nodes_[static_cast<size_t>(sibling)].box);
        p.layers =
            nodes_[static_cast<size_t>(leaf)].layers | nodes_[static_cast<size_t>(sibling)].layers;
        p.child1 = sibling;
        p.child2 = leaf;
    }
    nodes_[static_cast<size_t>(sibling)].parent = newParent;
    nodes_[static_cast<size_t>(leaf)].parent = newParent;
    if (oldParent == kNull) {
        root_ = newParent;
    } else {
        Node& op = nodes_[static_cast<size_t>(oldParent)];
        (op.child1 == sibling ? op.child1 : op.child2) = newParent;
    }
    // The new parent's box is already set, so refitting starts one level up; it does nothing when
    // the new parent is the root.
    Refit(oldParent);
}

// Must start at an inner node or kNull, since it reads both children.
void AabbTree::Refit(int node) {
    while (node != kNull) {
        Node& n = nodes_[static_cast<size_t>(node)];
        const Node& a = nodes_[static_cast<size_t>(n.child1)];
        const Node& b = nodes_[static_cast<size_t>(n.child2)];
        n.box = Union(a.box, b.box);
        n.layers = a.layers | b.layers;
        node = n.parent;
    }
}

void AabbTree::SetLayers(int leaf, std::uint32_t layers) {
    nodes_[static_cast<size_t>(leaf)].layers = layers;
    for (int node = nodes_[static_cast<size_t>(leaf)].parent; node != kNull;) {
        Node& n = nodes_[static_cast<size_t>(node)];
        // Recomputed from both children rather than or-ed in, so cleared bits vanish too: with a
        // sibling at 01, a leaf going from 10 to 01 takes the parent from 11 to 01.
        const std::uint32_t merged = nodes_[static_cast<size_t>(n.child1)].layers |
                                     nodes_[static_cast<size_t>(n.child2)].layers;
        if (merged == n.layers) {
            return;  // nothing above changes either
        }
        n.layers = merged;
        node = n.parent;
    }
}

void AabbTree::Remove(int leaf) {
    const int parent = nodes_[static_cast<size_t>(leaf)].parent;
    Free(leaf);
    --leafCount_;
    if (parent == kNull) {
        root_ = kNull;
        return;
    }
    const Node& p = nodes_[static_cast<size_t>(parent)];
    // An inner node has exactly two children, so losing one leaves it pointless: the sibling moves
    // up into its place. Both indices are copied out before Free wipes the parent.
    const int sibling = p.child1 == leaf ? p.child2 : p.child1;
    const int grandParent = p.parent;
    Free(parent);
    nodes_[static_cast<size_t>(sibling)].parent = grandParent;
    if (grandParent == kNull) {
        root_ = sibling;
        return;
    }
    Node& g = nodes_[static_cast<size_t>(grandParent)];
    (g.child1 == parent ? g.child1 : g.child2) = sibling;
    Refit(grandParent);
}

// Both limits must be reached: with minimum 64 and share 0.5, 200 leaves need 100 inserts and 40
// leaves need 64.
bool AabbTree::WornDown(int minimum, float share) const {
    return insertsSinceBuild_ >= minimum &&
           static_cast<float>(insertsSinceBuild_) >= share * static_cast<float>(leafCount_);
}

// Builds the subtree for items [begin, end), which must not be empty, and returns its root.
int AabbTree::BuildRange(std::vector<Item>& items, int begin, int end, int parent) {
    const int node = Allocate();
    nodes_[static_cast<size_t>(node)].parent = parent;
    if (end - begin == 1) {
        const Item& it = items[static_cast<size_t>(begin)];
        nodes_[static_cast<size_t>(node)].box = it.box;
        nodes_[static_cast<size_t>(node)].id = it.id;
        nodes_[static_cast<size_t>(node)].layers = it.layers;
        return node;
    }
    // Split at the median along the wider spread of the centres.
    b2Vec2 lo = items[static_cast<size_t>(begin)].center;
    b2Vec2 hi = lo;
    for (int i = begin + 1; i < end; ++i) {
        lo = b2Min(lo, items[static_cast<size_t>(i)].center);
        hi = b2Max(hi, items[static_cast<size_t>(i)].center);
    }
    const bool alongX = hi.x - lo.x >= hi.y - lo.y;
    // Splitting by count leaves both halves non-empty and the depth logarithmic even when all
    // centres coincide: 5 items split into 2 and 3.
    const int mid = begin + (end - begin) / 2;
    std::nth_element(items.begin() + begin, items.begin() + mid, items.begin() + end,
                     [alongX](const Item& a, const Item& b) {
                         return alongX ? a.center.x < b.center.x : a.center.y < b.center.y;
                     });
    const int child1 = BuildRange(items, begin, mid, node);
    const int child2 = BuildRange(items, mid, end, node);
    // Taken after both recursive calls, whose allocations could have moved the node.
    Node& n = nodes_[static_cast<size_t>(node)];
    n.child1 = child1;
    n.child2 = child2;
    n.box = Union(nodes_[static_cast<size_t>(child1)].box, nodes_[static_cast<size_t>(child2)].box);
    n.layers =
        nodes_[static_cast<size_t>(child1)].layers | nodes_[static_cast<size_t>(child2)].layers;
    return node;
}

// Leaves the output untouched when the tree is empty.
bool AabbTree::Bounds(b2AABB* bounds) const {
    if (root_ == kNull) {
        return false;
    }
    *bounds = nodes_[static_cast<size_t>(root_)].box;
    return true;
}

int AabbTree::HeightOf(int node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    return n.IsLeaf() ? 0 : 1 + std::max(HeightOf(n.child1), HeightOf(n.child2));
}

// An empty tree and a single leaf both give 0.
int AabbTree::height() const {
    return root_ == kNull ? 0 : HeightOf(root_);
}

float AabbTree::Quality() const {
    if (root_ == kNull) {
        return 0;
    }
    float total = 0;
    std::vector<int> stack = {root_};
    while (!stack.empty()) {
        const Node& n = nodes_[static_cast<size_t>(stack.back())];
        stack.pop_back();
        total += Perimeter(n.box);
        if (!n.IsLeaf()) {
            stack.push_back(n.child1);
            stack.push_back(n.child2);
        }
    }
    const float root = Perimeter(nodes_[static_cast<size_t>(root_)].box);
    // A root of perimeter 12 over two leaves of 4 gives 20 / 12, about 1.67. A root of no size
    // gives 0 instead of dividing by zero.
    return root > 0 ? total / root : 0;
}

}  // namespace df

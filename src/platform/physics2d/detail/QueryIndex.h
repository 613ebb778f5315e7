#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics2d/detail/AabbTree.h"

namespace df {

// The index the queries and the trigger pass search: one box per fixture child, in two trees.
// Boxes that have never moved sit in a tree rebuilt after loads; boxes that move go to a small
// tree of their own, with a margin so that most steps leave it untouched. Each box carries the
// bit of its collider's layer, so a search for some layers skips the rest.
class QueryIndex {
  public:
    struct Leaf {
        const b2Fixture* fixture = nullptr;
        int child = 0;
    };

    // The bit a layer number gets (none for a number outside 0..31, which no mask holds).
    static std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    int Add(const b2Fixture* fixture, int child, const b2AABB& box, std::uint32_t layers);
    void Remove(int id);
    void Move(int id, const b2AABB& box);
    void SetLayers(int id, std::uint32_t layers);
    const Leaf& leaf(int id) const { return slots_[static_cast<size_t>(id)].leaf; }
    // The box a search tests for this leaf (with the margin, once it has moved).
    const b2AABB& box(int id) const { return slots_[static_cast<size_t>(id)].box; }
    // Rebuilds a tree that insertions have worn down. Call before searching.
    void Maintain();

    // visit(leaf) for the boxes on these layers that overlap `box`, until it returns false.
    template <class Visit>
    void Query(const b2AABB& box, std::uint32_t layers, Visit visit) const {
        bool more = true;
        auto each = [&](int id) { return more = visit(leaf(id)); };
        still_.Query(box, layers, each);
        if (more) {
            moving_.Query(box, layers, each);
        }
    }
    // The same on every layer.
    template <class Visit>
    void Query(const b2AABB& box, Visit visit) const {
        bool more = true;
        auto each = [&](int id) { return more = visit(leaf(id)); };
        still_.Query(box, each);
        if (more) {
            moving_.Query(box, each);
        }
    }
    // callback(input, leaf) follows Box2D's ray contract (see AabbTree::RayCast) for the boxes
    // on these layers; the clip of the first tree carries over to the second.
    template <class Callback>
    void RayCast(const b2RayCastInput& input, std::uint32_t layers, Callback callback) const {
        float clip = input.maxFraction;
        bool stopped = false;
        auto each = [&](const b2RayCastInput& sub, int id) {
            const float value = callback(sub, leaf(id));
            if (value == 0.0f) {
                stopped = true;
            } else if (value > 0.0f) {
                clip = value;
            }
            return value;
        };
        still_.RayCast(input, layers, each);
        if (!stopped) {
            b2RayCastInput rest = input;
            rest.maxFraction = clip;
            moving_.RayCast(rest, layers, each);
        }
    }

    bool Bounds(b2AABB* bounds) const;
    const AabbTree& stillTree() const { return still_; }

  private:
    enum class Tree { Still, Moving };
    struct Slot {
        Leaf leaf;
        b2AABB box;  // as held by its tree (with the margin, in the moving tree)
        Tree tree = Tree::Still;
        int node = -1;
        std::uint32_t layers = 0;
    };

    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    AabbTree still_;
    AabbTree moving_;
};

}  // namespace df

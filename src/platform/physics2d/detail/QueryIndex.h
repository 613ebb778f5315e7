#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "platform/physics2d/detail/AabbTree.h"

namespace df {

// The index the queries and the trigger pass search: one box per fixture child, in two trees.
// Boxes that have never moved sit in a tree rebuilt after loads; boxes that move go to a small
// tree of their own, with a margin so that most steps leave it untouched.
class QueryIndex {
  public:
    struct Leaf {
        const b2Fixture* fixture = nullptr;
        int child = 0;
    };

    int Add(const b2Fixture* fixture, int child, const b2AABB& box);
    void Remove(int id);
    void Move(int id, const b2AABB& box);
    const Leaf& leaf(int id) const { return slots_[static_cast<size_t>(id)].leaf; }
    // Rebuilds a tree that insertions have worn down. Call before searching.
    void Maintain();

    template <class Visit>
    void Query(const b2AABB& box, Visit visit) const {
        bool more = true;
        auto each = [&](int id) { return more = visit(leaf(id)); };
        still_.Query(box, each);
        if (more) {
            moving_.Query(box, each);
        }
    }
    // callback(input, leaf) follows Box2D's ray contract (see AabbTree::RayCast); the clip of
    // the first tree carries over to the second.
    template <class Callback>
    void RayCast(const b2RayCastInput& input, Callback callback) const {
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
        still_.RayCast(input, each);
        if (!stopped) {
            b2RayCastInput rest = input;
            rest.maxFraction = clip;
            moving_.RayCast(rest, each);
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
    };

    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    AabbTree still_;
    AabbTree moving_;
};

}  // namespace df

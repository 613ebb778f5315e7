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

    // Besides its layer's bit (none for a number outside 0..31, which no mask holds), a
    // trigger's boxes carry this one, so the trigger pass can look for triggers alone.
    static constexpr std::uint64_t kTriggerBit = std::uint64_t{1} << 32;
    static std::uint64_t Bits(int layer, bool trigger) {
        return (layer >= 0 && layer < 32 ? std::uint64_t{1} << layer : 0) |
               (trigger ? kTriggerBit : 0);
    }

    int Add(const b2Fixture* fixture, int child, const b2AABB& box, std::uint64_t layers);
    void Remove(int id);
    void Move(int id, const b2AABB& box);
    void SetLayers(int id, std::uint64_t layers);
    const Leaf& leaf(int id) const { return slots_[static_cast<size_t>(id)].leaf; }
    // The box a search tests for this leaf (with the margin, once it has moved), and its bits.
    const b2AABB& box(int id) const { return slots_[static_cast<size_t>(id)].box; }
    std::uint64_t bits(int id) const { return slots_[static_cast<size_t>(id)].layers; }
    // Counts every change to the trees: what a walk meets, and in which order, holds while it
    // stays the same.
    std::uint64_t version() const { return version_; }
    // Rebuilds a tree that insertions have worn down. Call before searching.
    // Every query asks, so the common answer (nothing to do) is a compare here.
    void Maintain() {
        if (still_.insertsSinceBuild() >= kMinInsertsForRebuild ||
            moving_.insertsSinceBuild() >= kMinInsertsForRebuild) {
            Rebuild();
        }
    }

    // visit(leaf) for the boxes on these layers that overlap `box`, until it returns false.
    template <class Visit>
    void Query(const b2AABB& box, std::uint64_t layers, Visit visit) const {
        bool more = true;
        auto each = [&](int id) { return more = visit(leaf(id)); };
        still_.Query(box, layers, each);
        if (more) {
            moving_.Query(box, layers, each);
        }
    }
    // visit(id) for every leaf whose box overlaps `box`, in the order the searches meet them.
    template <class Visit>
    void Leaves(const b2AABB& box, Visit visit) const {
        const auto each = [&](int id) {
            visit(id);
            return true;
        };
        still_.Query(box, each);
        moving_.Query(box, each);
    }
    // The same for the boxes on these layers, in the same order among them.
    template <class Visit>
    void Leaves(const b2AABB& box, std::uint64_t layers, Visit visit) const {
        const auto each = [&](int id) {
            visit(id);
            return true;
        };
        still_.Query(box, layers, each);
        moving_.Query(box, layers, each);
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
    void RayCast(const b2RayCastInput& input, std::uint64_t layers, Callback callback) const {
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
    // Rebuild once this many boxes came in since the last build, and at least a share of the
    // tree (see Rebuild): a level load rebuilds once, a trickle of spawns now and then.
    static constexpr int kMinInsertsForRebuild = 32;

    void Rebuild();

    enum class Tree { Still, Moving };
    struct Slot {
        Leaf leaf;
        b2AABB box;  // as held by its tree (with the margin, in the moving tree)
        Tree tree = Tree::Still;
        int node = -1;
        std::uint64_t layers = 0;
    };

    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    AabbTree still_;
    AabbTree moving_;
    std::uint64_t version_ = 0;
};

}  // namespace df

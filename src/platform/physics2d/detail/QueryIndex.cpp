/*
 * Gives every fixture child a slot id that stays put while its box moves between two trees. A box
 * starts in the still tree and crosses to the moving one the first time it really changes; after
 * that only removal takes it out. Each slot remembers its tree and node, so both must be updated
 * whenever a tree hands out a new node.
 */
#include "platform/physics2d/detail/QueryIndex.h"

namespace df {

namespace {

// Room to move before a box in the moving tree has to be re-inserted.
constexpr float kMargin = 0.1f;
// Rebuild once this many boxes came in since the last build, and at least this share of the
// tree: a level load rebuilds once, a trickle of spawns now and then.
constexpr int kMinInsertsForRebuild = 32;
constexpr float kStillRebuildShare = 0.25f;
constexpr float kMovingRebuildShare = 1.0f;

b2AABB Fatten(const b2AABB& box) {
    b2AABB fat;
    fat.lowerBound = box.lowerBound - b2Vec2(kMargin, kMargin);
    fat.upperBound = box.upperBound + b2Vec2(kMargin, kMargin);
    return fat;
}

// Exact on purpose: a sync that recomputes identical floats is no move, and the box keeps its
// place in the still tree.
bool Same(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x == b.lowerBound.x && a.lowerBound.y == b.lowerBound.y &&
           a.upperBound.x == b.upperBound.x && a.upperBound.y == b.upperBound.y;
}

}  // namespace

int QueryIndex::Add(const b2Fixture* fixture, int child, const b2AABB& box, std::uint32_t layers) {
    int id;
    if (!freeSlots_.empty()) {
        id = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        id = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    // Taken after the slot vector may have grown, since growth would leave an earlier reference
    // dangling.
    Slot& s = slots_[static_cast<size_t>(id)];
    s.leaf = {fixture, child};
    s.box = box;
    s.tree = Tree::Still;
    s.layers = layers;
    s.node = still_.Insert(id, box, layers);
    return id;
}

void QueryIndex::SetLayers(int id, std::uint32_t layers) {
    Slot& s = slots_[static_cast<size_t>(id)];
    if (s.layers != layers) {
        s.layers = layers;
        (s.tree == Tree::Still ? still_ : moving_).SetLayers(s.node, layers);
    }
}

void QueryIndex::Remove(int id) {
    Slot& s = slots_[static_cast<size_t>(id)];
    (s.tree == Tree::Still ? still_ : moving_).Remove(s.node);
    // The id goes back into circulation and a later Add may hand it out again, so callers must
    // forget it here.
    s = Slot{};
    freeSlots_.push_back(id);
}

void QueryIndex::Move(int id, const b2AABB& box) {
    Slot& s = slots_[static_cast<size_t>(id)];
    if (s.tree == Tree::Still) {
        if (Same(s.box, box)) {
            return;
        }
        still_.Remove(s.node);
        s.tree = Tree::Moving;
    } else {
        if (s.box.Contains(box)) {
            return;
        }
        moving_.Remove(s.node);
    }
    // The slot keeps the widened box, which the Contains test above relies on. A box spanning 0 to
    // 1 is stored as -0.1 to 1.1, so a shift of 0.05 returns early.
    s.box = Fatten(box);
    s.node = moving_.Insert(id, s.box, s.layers);
}

void QueryIndex::Maintain() {
    // A rebuild changes node numbers; without this write-back the slots would point at the wrong
    // nodes.
    auto place = [this](int id, int node) { slots_[static_cast<size_t>(id)].node = node; };
    if (still_.WornDown(kMinInsertsForRebuild, kStillRebuildShare)) {
        still_.Rebuild(place);
    }
    if (moving_.WornDown(kMinInsertsForRebuild, kMovingRebuildShare)) {
        moving_.Rebuild(place);
    }
}

// Returns false and leaves `bounds` unwritten when neither tree has any. Moved boxes count with
// their margin.
bool QueryIndex::Bounds(b2AABB* bounds) const {
    b2AABB a;
    b2AABB b;
    const bool hasA = still_.Bounds(&a);
    const bool hasB = moving_.Bounds(&b);
    if (hasA && hasB) {
        bounds->Combine(a, b);
    } else if (hasA) {
        *bounds = a;
    } else if (hasB) {
        *bounds = b;
    }
    return hasA || hasB;
}

}  // namespace df

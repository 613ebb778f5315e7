#include "platform/physics2d/detail/TriggerTracker.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/detail/ColliderProxy.h"
#include "platform/physics2d/detail/ContactGeometry.h"
#include "platform/physics2d/detail/ContactMessenger.h"
#include "platform/physics2d/detail/PhysicsWorld.h"

namespace df {

namespace {

using Event = ContactMessenger::TriggerEvent;

TriggerTracker::Pair MakePair(const ColliderProxy& x, const ColliderProxy& y) {
    const ColliderProxy& older = x.sequence < y.sequence ? x : y;
    const ColliderProxy& newer = x.sequence < y.sequence ? y : x;
    TriggerTracker::Pair pair;
    pair.key = {older.sequence, newer.sequence};
    pair.a = older.collider;
    pair.b = newer.collider;
    pair.lifeA = older.life;
    pair.lifeB = newer.life;
    return pair;
}

bool KeyLess(const TriggerTracker::Pair& p, const TriggerTracker::Pair& q) {
    return p.key < q.key;
}

}  // namespace

void TriggerTracker::AddTrigger(ColliderProxy& proxy) {
    if (proxy.triggerSlot >= 0) {
        return;
    }
    proxy.triggerSlot = static_cast<int>(triggers_.size());
    triggers_.push_back(&proxy);
}

void TriggerTracker::RemoveTrigger(ColliderProxy& proxy) {
    if (proxy.triggerSlot < 0) {
        return;
    }
    const size_t slot = static_cast<size_t>(proxy.triggerSlot);
    triggers_[slot] = triggers_.back();
    triggers_[slot]->triggerSlot = static_cast<int>(slot);
    triggers_.pop_back();
    proxy.triggerSlot = -1;
}

std::vector<TriggerTracker::Pair> TriggerTracker::Detach(const Collider2D& collider) {
    std::vector<Pair> gone;
    std::erase_if(active_, [&](const Pair& p) {
        if (p.a == &collider || p.b == &collider) {
            gone.push_back(p);
            return true;
        }
        return false;
    });
    return gone;
}

bool TriggerTracker::IsActive(const Key& key) const {
    Pair probe;
    probe.key = key;
    auto it = std::lower_bound(active_.begin(), active_.end(), probe, KeyLess);
    return it != active_.end() && it->key == key;
}

TriggerTracker::Pair* TriggerTracker::FindActive(const Key& key) {
    Pair probe;
    probe.key = key;
    auto it = std::lower_bound(active_.begin(), active_.end(), probe, KeyLess);
    return it != active_.end() && it->key == key ? &*it : nullptr;
}

std::vector<TriggerTracker::Pair> TriggerTracker::Collect(const PhysicsWorld& world) const {
    const QueryIndex& index = world.index();
    std::vector<Pair> found;
    std::vector<const ColliderProxy*> partners;
    for (const ColliderProxy* trigger : triggers_) {
        if (!world.IsLive(*trigger)) {
            continue;
        }
        partners.clear();
        for (const b2Fixture* fixture : trigger->fixtures) {
            const b2Shape* shape = fixture->GetShape();
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                const ContactGeometry::Piece mine = PhysicsWorld::PieceOf(fixture, child);
                b2AABB box;
                shape->ComputeAABB(&box, mine.xf, child);
                index.Query(box, [&](const QueryIndex::Leaf& leaf) {
                    const ColliderProxy* other = PhysicsWorld::ProxyOf(leaf.fixture);
                    // A pair of triggers is found from the older one's side only; colliders
                    // on one body never touch each other.
                    if (!other || other == trigger || other->body == trigger->body ||
                        (other->triggerSlot >= 0 && other->sequence < trigger->sequence) ||
                        !world.IsLive(*other) ||
                        std::find(partners.begin(), partners.end(), other) != partners.end()) {
                        return true;
                    }
                    if (ContactGeometry::Overlap(mine,
                                                 PhysicsWorld::PieceOf(leaf.fixture, leaf.child))) {
                        partners.push_back(other);
                    }
                    return true;
                });
            }
        }
        for (const ColliderProxy* other : partners) {
            found.push_back(MakePair(*trigger, *other));
        }
    }
    std::sort(found.begin(), found.end(), KeyLess);
    return found;
}

void TriggerTracker::Pass(const PhysicsWorld& world) {
    std::vector<Pair> current = Collect(world);
    std::vector<Pair> gone;
    std::vector<bool> entered(current.size(), false);
    {
        size_t i = 0;
        size_t j = 0;
        while (i < active_.size() || j < current.size()) {
            if (j == current.size() || (i < active_.size() && active_[i].key < current[j].key)) {
                gone.push_back(active_[i++]);
            } else if (i == active_.size() || current[j].key < active_[i].key) {
                entered[j++] = true;
            } else {
                current[j].announced = active_[i].announced;
                ++i;
                ++j;
            }
        }
    }
    // The new set is in place before any callback runs, so a collider disabled by a callback
    // takes its pairs out of it (and sends their exits) at once.
    active_ = current;
    SendExits(gone);
    for (size_t k = 0; k < current.size(); ++k) {
        const Pair& p = current[k];
        auto valid = [this, &p] { return p.Alive() && IsActive(p.key); };
        if (entered[k]) {
            // Announced before the first callback: a collider taken out by it still sends
            // this pair's exit.
            if (Pair* live = FindActive(p.key)) {
                live->announced = true;
            }
            if (valid()) {
                ContactMessenger::SendTrigger(Event::Enter, *p.a, *p.b, valid);
            }
            if (valid()) {
                ContactMessenger::SendTrigger(Event::Enter, *p.b, *p.a, valid);
            }
        }
        if (valid()) {
            ContactMessenger::SendTrigger(Event::Stay, *p.a, *p.b, valid);
        }
        if (valid()) {
            ContactMessenger::SendTrigger(Event::Stay, *p.b, *p.a, valid);
        }
    }
}

void TriggerTracker::SendExits(const std::vector<Pair>& pairs) {
    for (const Pair& p : pairs) {
        if (!p.announced) {
            continue;
        }
        auto valid = [&p] { return p.Alive(); };
        if (valid()) {
            ContactMessenger::SendTrigger(Event::Exit, *p.a, *p.b, valid);
        }
        if (valid()) {
            ContactMessenger::SendTrigger(Event::Exit, *p.b, *p.a, valid);
        }
    }
}

}  // namespace df

#include "platform/physics2d/detail/TriggerTracker.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/detail/ColliderProxy.h"
#include "platform/physics2d/detail/ContactGeometry.h"
#include "platform/physics2d/detail/ContactMessenger.h"
#include "platform/physics2d/detail/PhysicsWorld.h"

namespace df {

namespace {

using Event = ContactMessenger::TriggerEvent;

constexpr std::uint8_t kHearsEnter = 1;
constexpr std::uint8_t kHearsStay = 2;

TriggerTracker::Pair MakePair(ColliderProxy& x, ColliderProxy& y) {
    ColliderProxy& older = x.sequence < y.sequence ? x : y;
    ColliderProxy& newer = x.sequence < y.sequence ? y : x;
    TriggerTracker::Pair pair;
    pair.key = {older.sequence, newer.sequence};
    pair.a = &older;
    pair.b = &newer;
    return pair;
}

TriggerTracker::Key KeyOf(const ColliderProxy& x, const ColliderProxy& y) {
    return x.sequence < y.sequence ? TriggerTracker::Key{x.sequence, y.sequence}
                                   : TriggerTracker::Key{y.sequence, x.sequence};
}

TriggerTracker::Ended EndedOf(const TriggerTracker::Pair& p) {
    return {p.a->collider, p.b->collider, p.a->life, p.b->life, p.announced};
}

bool KeyLess(const TriggerTracker::Pair& p, const TriggerTracker::Pair& q) {
    return p.key < q.key;
}

bool SameKey(const TriggerTracker::Pair& p, const TriggerTracker::Pair& q) {
    return p.key == q.key;
}

void Link(ColliderProxy& x, ColliderProxy& y) {
    x.partners.push_back(&y);
    y.partners.push_back(&x);
}

void Unlink(ColliderProxy& from, const ColliderProxy* partner) {
    auto it = std::find(from.partners.begin(), from.partners.end(), partner);
    *it = from.partners.back();
    from.partners.pop_back();
}

// Where the collider's shapes are: its body's pose after its frame on the body.
Affine2 PlacementOf(const ColliderProxy& p) {
    const b2Transform& xf = p.body->GetTransform();
    const Affine2 pose{xf.q.c, -xf.q.s, xf.q.s, xf.q.c, xf.p.x, xf.p.y};
    return pose * p.frame;
}

bool SamePlacement(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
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

// A collider becomes a mover once it is on a body or its shapes stand anywhere but where they
// were first built, also across being disabled; a shape or trigger change in place leaves it a
// static area.
void TriggerTracker::NoteMove(ColliderProxy& p) {
    if (p.mover) {
        return;
    }
    if (!p.body && !p.owner) {
        return;  // no shapes yet
    }
    Collider2D& c = *p.collider;
    if (!p.placed) {
        p.placed = true;
        if (!c.firstPlacementKnown_) {
            c.firstPlacementKnown_ = true;
            c.firstPlacement_ = p.owner ? Affine2{} : PlacementOf(p);
        }
        p.placedAt = c.firstPlacement_;
        p.mover = c.everMoved_;
    }
    if (!p.mover && (p.owner || !SamePlacement(PlacementOf(p), p.placedAt))) {
        p.mover = true;
    }
    if (p.mover) {
        c.everMoved_ = true;
    }
}

void TriggerTracker::Touch(ColliderProxy& proxy) {
    NoteMove(proxy);
    if (!proxy.touched) {
        proxy.touched = true;
        touched_.push_back(&proxy);
    }
}

std::vector<TriggerTracker::Ended> TriggerTracker::Detach(ColliderProxy& proxy) {
    if (proxy.touched) {
        touched_.erase(std::find(touched_.begin(), touched_.end(), &proxy));
        proxy.touched = false;
    }
    std::vector<Ended> ended;
    if (proxy.partners.empty()) {
        return ended;
    }
    std::vector<Key> keys;
    keys.reserve(proxy.partners.size());
    for (ColliderProxy* other : proxy.partners) {
        keys.push_back(KeyOf(proxy, *other));
        Unlink(*other, &proxy);
    }
    proxy.partners.clear();
    std::sort(keys.begin(), keys.end());
    // Marked, not erased: a pass may be walking the list, and the next pass drops them all at
    // once.
    auto from = active_.begin();
    for (const Key& key : keys) {
        from = std::lower_bound(from, active_.end(), key,
                                [](const Pair& p, const Key& k) { return p.key < k; });
        ended.push_back(EndedOf(*from));
        from->gone = true;
        ++goneCount_;
    }
    return ended;
}

void TriggerTracker::FindPairs(const PhysicsWorld& world, ColliderProxy& proxy) {
    if (!world.IsLive(proxy)) {
        return;
    }
    const QueryIndex& index = world.index();
    const bool isTrigger = proxy.triggerSlot >= 0;
    const std::uint64_t search = ++searches_;
    // Whether the pair may be looked at at all: colliders on one body never touch each other.
    // Two static areas never pair.
    const auto candidate = [&](const ColliderProxy* other) {
        return other && other != &proxy && other->body != proxy.body &&
               (proxy.mover || other->mover) && other->searchMark != search && world.IsLive(*other);
    };
    size_t leaf = 0;
    for (const b2Fixture* fixture : proxy.fixtures) {
        const b2Shape* shape = fixture->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child, ++leaf) {
            const ContactGeometry::Piece mine = PhysicsWorld::PieceOf(fixture, child);
            // What this collider finds as a trigger: anything that is not an older trigger,
            // by its own box against their index boxes.
            if (isTrigger) {
                b2AABB box;
                shape->ComputeAABB(&box, mine.xf, child);
                index.Query(box, [&](const QueryIndex::Leaf& l) {
                    ColliderProxy* other = PhysicsWorld::ProxyOf(l.fixture);
                    if (!candidate(other) ||
                        (other->triggerSlot >= 0 && other->sequence < proxy.sequence)) {
                        return true;
                    }
                    if (ContactGeometry::Overlap(mine, PhysicsWorld::PieceOf(l.fixture, l.child))) {
                        other->searchMark = search;
                        found_.push_back(MakePair(proxy, *other));
                    }
                    return true;
                });
            }
            // What finds this collider: the triggers (older ones only, for a trigger), by their
            // own boxes against this collider's index box.
            const b2AABB& held = index.box(proxy.leaves[leaf]);
            index.Query(held, QueryIndex::kTriggerBit, [&](const QueryIndex::Leaf& l) {
                ColliderProxy* other = PhysicsWorld::ProxyOf(l.fixture);
                if (!candidate(other) || other->triggerSlot < 0 ||
                    (isTrigger && other->sequence > proxy.sequence)) {
                    return true;
                }
                const ContactGeometry::Piece theirs = PhysicsWorld::PieceOf(l.fixture, l.child);
                b2AABB box;
                l.fixture->GetShape()->ComputeAABB(&box, theirs.xf, l.child);
                if (b2TestOverlap(box, held) && ContactGeometry::Overlap(theirs, mine)) {
                    other->searchMark = search;
                    found_.push_back(MakePair(proxy, *other));
                }
                return true;
            });
        }
    }
}

void TriggerTracker::Merge(std::vector<Ended>& ended) {
    std::sort(found_.begin(), found_.end(), KeyLess);
    found_.erase(std::unique(found_.begin(), found_.end(), SameKey), found_.end());
    merged_.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < active_.size() || j < found_.size()) {
        if (j == found_.size() || (i < active_.size() && active_[i].key < found_[j].key)) {
            const Pair& p = active_[i++];
            if (p.a->touched || p.b->touched) {
                ended.push_back(EndedOf(p));  // looked for again and not found
                Unlink(*p.a, p.b);
                Unlink(*p.b, p.a);
            } else {
                merged_.push_back(p);
            }
        } else if (i == active_.size() || found_[j].key < active_[i].key) {
            Pair p = found_[j++];
            p.entered = true;
            Link(*p.a, *p.b);
            merged_.push_back(p);
        } else {
            merged_.push_back(active_[i++]);
            ++j;
        }
    }
    active_.swap(merged_);
}

// Read again only after a component was added somewhere: one taken away only stops hearing,
// which the delivery sees by itself.
std::uint8_t TriggerTracker::Hears(ColliderProxy& proxy) {
    const std::uint64_t added = GameObject::componentsAdded();
    if (proxy.hearsStamp != added) {
        proxy.hearsStamp = added;
        proxy.hears = 0;
        for (const auto& c : proxy.collider->gameObject()->components()) {
            const ClassInfo& info = c->classInfo();
            proxy.hears |=
                (info.hasTriggerEnter ? kHearsEnter : 0) | (info.hasTriggerStay ? kHearsStay : 0);
        }
    }
    return proxy.hears;
}

void TriggerTracker::Deliver() {
    // By index: callbacks may take pairs out (they are marked gone), never add any.
    for (size_t k = 0; k < active_.size(); ++k) {
        Pair& p = active_[k];
        if (p.gone) {
            continue;
        }
        const bool entered = p.entered;
        p.entered = false;
        // Announced before the first callback: a collider taken out by it still sends this
        // pair's exit.
        if (entered) {
            p.announced = true;
        }
        const std::uint64_t added = GameObject::componentsAdded();
        if (p.hearsStamp != added) {
            p.hearsStamp = added;
            p.hearsA = Hears(*p.a);
            p.hearsB = Hears(*p.b);
        }
        const std::uint8_t hearsA = p.hearsA;
        const std::uint8_t hearsB = p.hearsB;
        const std::uint8_t wanted = entered ? kHearsEnter | kHearsStay : kHearsStay;
        if (((hearsA | hearsB) & wanted) == 0) {
            continue;  // nothing on either object would do anything
        }
        Collider2D& a = *p.a->collider;
        Collider2D& b = *p.b->collider;
        // Held here: a callback may take a collider out of the world, proxy and all.
        struct Check {
            const std::vector<Pair>* active;
            size_t index;
            std::shared_ptr<Lifeline> lifeA;
            std::shared_ptr<Lifeline> lifeB;
        } check{&active_, k, p.a->life, p.b->life};
        const ContactMessenger::StillValid valid = [&check] {
            return !(*check.active)[check.index].gone && check.lifeA->object && check.lifeB->object;
        };
        // A side with no handler for the event is not called: its call would do nothing.
        const auto send = [&](Event event, std::uint8_t bit, std::uint8_t hears, Collider2D& to,
                              Collider2D& other) {
            if ((hears & bit) != 0 && valid()) {
                ContactMessenger::SendTrigger(event, to, other, valid);
            }
        };
        if (entered) {
            send(Event::Enter, kHearsEnter, hearsA, a, b);
            send(Event::Enter, kHearsEnter, hearsB, b, a);
        }
        send(Event::Stay, kHearsStay, hearsA, a, b);
        send(Event::Stay, kHearsStay, hearsB, b, a);
    }
}

void TriggerTracker::DropGone() {
    if (goneCount_ > 0) {
        std::erase_if(active_, [](const Pair& p) { return p.gone; });
        goneCount_ = 0;
    }
}

void TriggerTracker::Pass(const PhysicsWorld& world) {
    std::vector<Ended> ended;
    DropGone();  // their colliders may be gone: the merge must not look at them
    if (!touched_.empty()) {
        found_.clear();
        for (ColliderProxy* p : touched_) {
            FindPairs(world, *p);
        }
        Merge(ended);
        for (ColliderProxy* p : touched_) {
            p->touched = false;
        }
        touched_.clear();
    }
    // The new set is in place before any callback runs, so a collider disabled by a callback
    // takes its pairs out of it (and sends their exits) at once.
    SendExits(ended);
    Deliver();
    DropGone();
}

void TriggerTracker::SendExits(const std::vector<Ended>& pairs) {
    for (const Ended& p : pairs) {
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

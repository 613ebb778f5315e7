#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace df {

class Collider2D;
class ColliderProxy;
class PhysicsWorld;

// Trigger contacts by our own overlap pass: Box2D makes no contact unless a body is dynamic,
// and triggers must also fire between colliders moved by their transforms. Each physics step
// every enabled trigger asks the broadphase for what it overlaps, exactly tested; pairs are
// per collider, keyed by creation order so the events come in a stable order.
class TriggerTracker {
  public:
    struct Key {
        std::uint64_t first = 0;  // creation sequence of the older collider
        std::uint64_t second = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key key;
        Collider2D* a = nullptr;  // the older collider
        Collider2D* b = nullptr;
        std::shared_ptr<Lifeline> lifeA;
        std::shared_ptr<Lifeline> lifeB;
        // Its enter has been sent: only then does it get an exit.
        bool announced = false;
        bool Alive() const { return lifeA->object && lifeB->object; }
    };

    void AddTrigger(ColliderProxy& proxy);
    void RemoveTrigger(ColliderProxy& proxy);
    // Forgets every pair of this collider and returns them, so their exits can be sent.
    std::vector<Pair> Detach(const Collider2D& collider);
    // Finds this step's pairs, then sends exits, then enters and stays (stay also on the step
    // of the enter), each to both colliders.
    void Pass(const PhysicsWorld& world);
    bool IsActive(const Key& key) const;
    Pair* FindActive(const Key& key);
    size_t activePairCount() const { return active_.size(); }

    // Sends an exit to both sides of each announced pair whose colliders still exist.
    static void SendExits(const std::vector<Pair>& pairs);

  private:
    std::vector<Pair> Collect(const PhysicsWorld& world) const;

    std::vector<ColliderProxy*> triggers_;
    std::vector<Pair> active_;  // sorted by key
};

}  // namespace df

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
// and triggers must also fire between colliders moved by their transforms. Pairs are per
// collider, keyed by creation order so the events come in a stable order. Two colliders that
// never had a body and never left the place their shapes were first put (static areas) make
// no pair: nothing brought them together, and stacked areas would pair by the square of their
// number.
//
// The pass is incremental: a pair can only begin or end when one of its colliders moved,
// changed shape, body or trigger flag, so each physics step only those colliders ask the
// broadphase again what they overlap; every other pair carries over as it is. Each candidate
// is tested exactly as if every trigger had asked for itself (the trigger's own box against
// the other's index box, then the exact shapes with the trigger first), so the pairs found are
// the same.
class TriggerTracker {
  public:
    struct Key {
        std::uint64_t first = 0;  // creation sequence of the older collider
        std::uint64_t second = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key key;
        ColliderProxy* a = nullptr;  // the older collider
        ColliderProxy* b = nullptr;
        // Its enter has been sent: only then does it get an exit.
        bool announced = false;
        bool entered = false;  // it began at this step's pass
        // One of its colliders went away; the pair is dropped at the next pass.
        bool gone = false;
        // What its colliders' objects hear (see Hears), kept here while no component was
        // added anywhere: the walk over the pairs then need not visit the colliders.
        std::uint8_t hearsA = 0;
        std::uint8_t hearsB = 0;
        std::uint64_t hearsStamp = ~std::uint64_t{0};
    };
    // What an exit needs once the colliders may be gone.
    struct Ended {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        std::shared_ptr<Lifeline> lifeA;
        std::shared_ptr<Lifeline> lifeB;
        bool announced = false;
        bool Alive() const { return lifeA->object && lifeB->object; }
    };

    void AddTrigger(ColliderProxy& proxy);
    void RemoveTrigger(ColliderProxy& proxy);
    // Its shapes, placement, body or trigger flag changed: its pairs are looked for again.
    void Touch(ColliderProxy& proxy);
    // Forgets every pair of this collider (it is leaving the world) and returns them in key
    // order, so their exits can be sent. Costs its own pairs, not all of them.
    std::vector<Ended> Detach(ColliderProxy& proxy);
    // Brings the pairs up to date, then sends exits, then enters and stays (stay also on the
    // step of the enter), each to both colliders.
    void Pass(const PhysicsWorld& world);
    size_t activePairCount() const { return active_.size() - goneCount_; }

    // Sends an exit to both sides of each announced pair whose colliders still exist.
    static void SendExits(const std::vector<Ended>& pairs);

  private:
    void FindPairs(const PhysicsWorld& world, ColliderProxy& proxy);
    void Merge(std::vector<Ended>& ended);
    void Deliver();
    void DropGone();
    void NoteMove(ColliderProxy& proxy);
    // Which trigger callbacks the components of the collider's object have (enter, stay).
    std::uint8_t Hears(ColliderProxy& proxy);

    std::vector<ColliderProxy*> triggers_;
    std::vector<ColliderProxy*> touched_;  // since the last pass
    std::vector<Pair> active_;             // sorted by key
    std::vector<Pair> found_;              // pairs of the touched colliders, this pass
    std::vector<Pair> merged_;
    size_t goneCount_ = 0;
    std::uint64_t searches_ = 0;
};

}  // namespace df

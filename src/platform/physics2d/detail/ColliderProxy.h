#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics2d/detail/Affine2.h"

class b2Body;
class b2Fixture;

namespace df {

class BodyProxy;
class Collider2D;
class PhysicsNode;

// What the physics world keeps for one enabled collider.
class ColliderProxy {
  public:
    Collider2D* collider = nullptr;
    std::shared_ptr<Lifeline> life;
    std::uint64_t sequence = 0;
    PhysicsNode* node = nullptr;
    BodyProxy* owner = nullptr;  // null: carried by the node's static body
    b2Body* body = nullptr;      // the body its fixtures are on, null while it has none
    std::vector<b2Fixture*> fixtures;
    std::vector<int> leaves;  // in the query index: one per fixture child, in order
    Affine2 frame;            // collider frame → body frame that the fixtures were built for
    float chainRadius = 0;
    int layer = 0;  // its object's layer when the fixtures were last filtered
    bool shapeDirty = false;
    bool warned = false;   // about a shape that had to be skipped
    int triggerSlot = -1;  // place in the trigger list while it is a trigger
    int solidLoop = -1;    // its loop among the solid regions, for a solid closed chain
    // The trigger pass's marks: changed since the last pass, the colliders it is paired with,
    // the last search that paired it, and which trigger callbacks its object's components have
    // (as of hearsStamp).
    bool touched = false;
    std::vector<ColliderProxy*> partners;
    std::uint64_t searchMark = 0;
    std::uint64_t hearsStamp = ~std::uint64_t{0};
    std::uint8_t hears = 0;
    // Where its shapes were first put (kept by the trigger pass, also while it is disabled),
    // and whether it has been anywhere else or on a body since: two colliders that never were
    // make no trigger pair.
    Affine2 placedAt;
    bool placed = false;
    bool mover = false;
};

}  // namespace df

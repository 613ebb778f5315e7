#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/LayerMask.h"
#include "platform/core/Vector2.h"
#include "platform/physics2d/detail/Affine2.h"
#include "platform/physics2d/detail/ContactGeometry.h"
#include "platform/physics2d/detail/ContactRecorder.h"
#include "platform/physics2d/detail/QueryIndex.h"
#include "platform/physics2d/detail/SolidRegions.h"
#include "platform/physics2d/detail/TriggerTracker.h"

namespace df {

class BodyProxy;
class Collider2D;
class ColliderProxy;
class GameObject;
class JointProxy;
class PhysicsNode;
class Rigidbody2D;
class SpringJoint2D;
class Transform;

// The Box2D world behind PhysicsSystem: which colliders, bodies and springs are live, how they
// map onto Box2D bodies and fixtures, the transform sync, the step and the contact passes.
//
// Colliders hang off the nearest enabled Rigidbody2D up their hierarchy, else off a static body
// of their own object. A transform write marks its node dirty; dirty nodes are synced before
// every query and every step.
class PhysicsWorld {
  public:
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider2D& collider);
    // Sends the exits of its trigger pairs unless told not to (a collider freed without being
    // disabled first).
    void RemoveCollider(Collider2D& collider, bool sendExits = true);
    void ColliderShapeChanged(Collider2D& collider);
    void ColliderTriggerChanged(Collider2D& collider);
    void ColliderMaterialChanged(Collider2D& collider);

    void AddBody(Rigidbody2D& rigidbody);
    void RemoveBody(Rigidbody2D& rigidbody);
    void BodyTypeChanged(Rigidbody2D& rigidbody);
    void BodyMassChanged(Rigidbody2D& rigidbody);

    void AddSpring(SpringJoint2D& spring);
    void RemoveSpring(SpringJoint2D& spring);
    void SpringChanged(SpringJoint2D& spring);

    void SyncTransforms();
    void Step(float dt);

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    void SetIgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool IgnoresLayerCollision(int layerA, int layerB) const;

    // For queries and the trigger pass.
    const QueryIndex& index() const { return index_; }
    // A box around everything the world holds; unlimited casts stop at its edge.
    bool Bounds(b2AABB* bounds) const;

    // What the broadphase holds over one box on some layers, listed once for many short rays
    // inside it (see Physics2D::BeginRayRegion): the leaves and solid pieces there, in the
    // order a walk meets them. It stands while nothing in the world changes.
    struct RayRegion {
        b2AABB box;
        std::uint64_t layers = 0;
        std::vector<int> leaves;
        std::vector<int> pieces;
        std::uint64_t indexVersion = 0;
        std::uint64_t solidsVersion = 0;
    };
    void BeginRayRegion(const b2AABB& box, std::uint64_t layers);
    void EndRayRegion() { regionActive_ = false; }
    // The region, when one stands, holds all of `box` and lists every leaf on `layers`; else
    // null.
    const RayRegion* RegionOver(const b2AABB& box, std::uint64_t layers) const;
    // The collider on these layers whose solid ground (see EdgeCollider2D) holds `point`, or
    // null.
    ColliderProxy* SolidAt(Vector2 point, LayerMask mask) const;
    bool IsLive(const ColliderProxy& proxy) const;
    static ColliderProxy* ProxyOf(const b2Fixture* fixture);
    static ContactGeometry::Piece PieceOf(const b2Fixture* fixture, int child);
    static bool IsRegistered(const Collider2D& collider);
    static ColliderProxy* ProxyOf(const Collider2D& collider);
    static bool BodyExists(const Rigidbody2D& rigidbody);
    static b2Body* BodyOf(const Rigidbody2D& rigidbody);

    void MarkDirty(PhysicsNode& node);
    void LayerChanged(PhysicsNode& node);
    // The index marks of its boxes: its object's layer and whether it is a trigger.
    void RefreshIndexBits(ColliderProxy& proxy);

    size_t colliderCount() const { return colliders_.size(); }
    size_t triggerPairCount() const { return triggers_.activePairCount(); }

  private:
    PhysicsNode& NodeFor(GameObject& object);
    static PhysicsNode* NodeOf(const Transform& transform);
    void ReleaseNodeIfUnused(PhysicsNode& node);
    BodyProxy* FindOwner(GameObject& object) const;
    b2Body* StaticBodyFor(PhysicsNode& node);
    void ReleaseStaticBodyIfUnused(PhysicsNode& node);
    void UpdateStaticBodyEnabled(PhysicsNode& node);

    void SyncNode(PhysicsNode& node);
    void SyncCollider(ColliderProxy& proxy, const Affine2& placement);
    void Teleport(BodyProxy& body, const Affine2& placement);
    void Rehome(ColliderProxy& proxy, BodyProxy* owner);
    void AttachFixtures(ColliderProxy& proxy);
    void BuildFixtures(ColliderProxy& proxy, const Affine2& frame);
    void DestroyFixtures(ColliderProxy& proxy);
    void ApplyMass(BodyProxy& body);
    void ApplyBodySettings(BodyProxy& body);
    void WakeAround(b2Body& body);
    // After a body moved: the query index follows its shapes.
    void UpdateLeaves(ColliderProxy& proxy);
    void UpdateLeaves(BodyProxy& body);
    void UpdateStaticLeaves(PhysicsNode& node);
    void RefilterAll();
    void RefreshBodyLayers();
    void WriteBack();
    void AttachSprings();
    void AttachSpring(JointProxy& proxy);
    void DetachSpring(JointProxy& proxy);
    b2Body* GroundBody();

    b2World world_;
    ContactRecorder recorder_;
    TriggerTracker triggers_;
    std::unordered_map<const GameObject*, std::unique_ptr<PhysicsNode>> nodes_;
    std::unordered_map<const Collider2D*, std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;  // in the order they were enabled
    std::vector<std::unique_ptr<JointProxy>> springs_;
    std::vector<PhysicsNode*> dirty_;
    std::array<std::uint32_t, kLayerCount> ignoredLayers_{};
    b2Body* ground_ = nullptr;
    QueryIndex index_;
    SolidRegions solids_;
    RayRegion region_;
    bool regionActive_ = false;
    mutable b2AABB bounds_;
    mutable bool hasBounds_ = false;
    mutable std::uint64_t boundsVersion_ = ~std::uint64_t{0};
    // Whether a dynamic body may be asleep: only the simulation step puts bodies to sleep, so
    // with none asleep a moved static body has nobody to wake.
    bool anyAsleep_ = false;
    bool syncing_ = false;
};

}  // namespace df

#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/physics2d/PhysicsMaterial2D.h"
#include "platform/physics2d/detail/Affine2.h"

namespace df {

class ColliderProxy;
class Rigidbody2D;

// The base of every 2D collider. Without a Rigidbody2D on its object or an ancestor a collider
// is static and follows its transform; with one, the nearest such body carries it. Geometry
// comes from the world matrix projected onto x-y, so flips and 180° turns mirror it and a
// flattened (zero) scale simply removes the shape.
class Collider2D : public Component {
  public:
    // Geometry in the collider's own frame, before its transform places it.
    struct LocalShape {
        enum class Kind { Circle, Polygon, Chain };
        Kind kind = Kind::Polygon;
        std::vector<Vector2> points;  // a simple polygon outline, or the points of a chain
        Vector2 center;               // of a circle
        float radius = 0;             // of a circle, or the thickness of a chain
        bool closed = false;          // a chain that loops back to its first point
        bool solid = false;           // a closed chain outlining solid ground
    };

    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    PhysicsMaterial2D sharedMaterial() const { return {friction_, bounciness_}; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }

    // World-space bounding box of the shape as its transform places it now.
    Rect bounds() const;
    // The body that carries this collider; null for a static one or while it is disabled.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the point lies inside this (enabled, active) collider. Chains have no inside,
    // but for the ground that solid loops outline.
    bool OverlapPoint(Vector2 point) const;
    // Order of creation: among equal query results the earlier collider wins.
    std::uint64_t creationSequence() const { return sequence_; }

    // The shapes of this collider in its own frame, offset included.
    virtual void AppendLocalShapes(std::vector<LocalShape>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Reflected fields: "isTrigger", "offset", "friction", "bounciness".
    static void Reflect(Reflector<Collider2D>& r);

  protected:
    Collider2D();
    // Subclasses call this when a geometry field changes, so the physics shape follows.
    void ShapeChanged();
    // A box gives its four corners in its own frame, offset included, as AppendLocalShapes
    // would: bounds() then needs no shape list (moves ask for it every frame).
    virtual bool LocalBoxCorners(Vector2 (&/*corners*/)[4]) const { return false; }

  private:
    friend class PhysicsWorld;
    friend class TriggerTracker;

    bool isTrigger_ = false;
    Vector2 offset_;
    float friction_ = PhysicsMaterial2D::kDefaultFriction;
    float bounciness_ = 0;
    std::uint64_t sequence_;
    ColliderProxy* proxy_ = nullptr;  // set while the physics world holds this collider
    // What the trigger pass keeps across this collider being disabled, here so that it goes
    // with the collider: where its shapes first stood, and whether they ever left that place.
    Affine2 firstPlacement_;
    bool firstPlacementKnown_ = false;
    bool everMoved_ = false;
};

}  // namespace df

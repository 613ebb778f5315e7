/*
 * Links a collider component to the physics world. Enabling adds it to the current world, which
 * sets proxy_ while it holds the collider; setters store their value first and then notify the
 * world through that proxy. Without a proxy a change is simply stored. Queries that depend on
 * bodies or fixtures sync transforms first, whereas bounds() works from the transform alone and so
 * also serves a disabled collider.
 */
#include "platform/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/physics2d/PhysicsSystem.h"
#include "platform/physics2d/detail/Affine2.h"
#include "platform/physics2d/detail/BodyProxy.h"
#include "platform/physics2d/detail/ColliderProxy.h"
#include "platform/physics2d/detail/PhysicsNode.h"
#include "platform/physics2d/detail/PhysicsWorld.h"

namespace df {

namespace {
// Creation order across every collider of the program; clones and scene loads are
// deterministic, so the order is too.
std::uint64_t g_nextSequence = 0;
}  // namespace

// Incremented before use, so the first collider gets 1.
Collider2D::Collider2D() : sequence_(++g_nextSequence) {}

Collider2D::~Collider2D() {
    if (proxy_) {
        proxy_->node->world.RemoveCollider(*this, false);
    }
}

void Collider2D::Reflect(Reflector<Collider2D>& r) {
    r.Field("isTrigger", &Collider2D::isTrigger_);
    r.Field("offset", &Collider2D::offset_);
    r.Field("friction", &Collider2D::friction_);
    r.Field("bounciness", &Collider2D::bounciness_);
}

void Collider2D::OnEnable() {
    // Without a current physics system the collider stays out of any world and proxy_ stays null.
    if (PhysicsSystem* system = PhysicsSystem::Current()) {
        system->world().AddCollider(*this);
    }
}

void Collider2D::OnDisable() {
    if (proxy_) {
        proxy_->node->world.RemoveCollider(*this);
    }
}

void Collider2D::SetIsTrigger(bool trigger) {
    // An unchanged value returns early, so the world hears only of real switches.
    if (isTrigger_ == trigger) {
        return;
    }
    isTrigger_ = trigger;
    if (proxy_) {
        proxy_->node->world.ColliderTriggerChanged(*this);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    friction_ = material.friction;
    bounciness_ = material.bounciness;
    if (proxy_) {
        proxy_->node->world.ColliderMaterialChanged(*this);
    }
}

void Collider2D::ShapeChanged() {
    if (proxy_) {
        proxy_->node->world.ColliderShapeChanged(*this);
    }
}

Rect Collider2D::bounds() const {
    const Affine2 m = Affine2::FromMatrix(transform()->localToWorldMatrix());
    float minX = INFINITY;
    float minY = INFINITY;
    float maxX = -INFINITY;
    float maxY = -INFINITY;
    auto grow = [&](Vector2 p, float r) {
        minX = std::min(minX, p.x - r);
        minY = std::min(minY, p.y - r);
        maxX = std::max(maxX, p.x + r);
        maxY = std::max(maxY, p.y + r);
    };
    auto rect = [&] {
        // True when nothing was grown, since minX is still infinity and maxX minus infinity.
        // Written as a negated test so that NaN also lands here, giving an empty rectangle at the
        // transform's position.
        if (!(minX <= maxX) || !(minY <= maxY)) {
            const Vector2 at = m.translation();
            return Rect{at.x, at.y, 0, 0};
        }
        return Rect{minX, minY, maxX - minX, maxY - minY};
    };
    Vector2 corners[4];
    if (LocalBoxCorners(corners)) {
        for (const Vector2& p : corners) {
            grow(m.Apply(p), 0);
        }
        return rect();
    }
    std::vector<LocalShape> shapes;
    AppendLocalShapes(shapes);
    // A circle stays a circle under uneven scale: radius 0.5 with axis scales 2 and 3 reaches 1.5
    // in both directions.
    const float scale = m.MaxScale();
    for (const LocalShape& s : shapes) {
        if (s.kind == LocalShape::Kind::Circle) {
            grow(m.Apply(s.center), std::fabs(s.radius) * scale);
            continue;
        }
        // Chains have thickness around each point; polygons are bounded by their points alone.
        const float r = s.kind == LocalShape::Kind::Chain ? std::fabs(s.radius) * scale : 0;
        for (const Vector2& p : s.points) {
            grow(m.Apply(p), r);
        }
    }
    return rect();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!proxy_) {
        return nullptr;
    }
    // A new parent may have brought a body; the sync finds out.
    proxy_->node->world.SyncTransforms();
    // proxy_ is read afresh because the sync may have changed what the world holds.
    return proxy_ && proxy_->owner ? proxy_->owner->rigidbody : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!proxy_ || !isActiveAndEnabled()) {
        return false;
    }
    proxy_->node->world.SyncTransforms();
    for (const b2Fixture* f : proxy_->fixtures) {
        if (f->TestPoint(b2Vec2(point.x, point.y))) {
            return true;
        }
    }
    // Box2D chains never contain a point, so the ground inside a solid loop needs its own test. It
    // counts only if the world names this very collider as the ground there.
    return proxy_->solidLoop >= 0 &&
           proxy_->node->world.SolidAt(point, LayerMask::Everything()) == proxy_;
}

DF_REGISTER_COMPONENT(Collider2D);

}  // namespace df

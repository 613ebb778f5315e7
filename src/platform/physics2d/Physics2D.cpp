#include "platform/physics2d/Physics2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics2d/PhysicsSystem.h"
#include "platform/physics2d/detail/PhysicsQueries.h"
#include "platform/physics2d/detail/PhysicsWorld.h"

namespace df {

namespace {

PhysicsWorld* World() {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system ? &system->world() : nullptr;
}

RaycastHit2D First(const std::vector<RaycastHit2D>& hits) {
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

Collider2D* First(const std::vector<Collider2D*>& found) {
    return found.empty() ? nullptr : found.front();
}

float SafeRadius(float radius) {
    return std::isfinite(radius) && radius > 0 ? radius : 0;
}

b2CircleShape Circle(float radius) {
    b2CircleShape circle;
    circle.m_radius = SafeRadius(radius);
    return circle;
}

// A box without Box2D's skin: queries mean the box as given.
b2PolygonShape Box(Vector2 size) {
    b2PolygonShape box;
    const float hx = std::isfinite(size.x) ? std::fabs(size.x) / 2 : 0;
    const float hy = std::isfinite(size.y) ? std::fabs(size.y) / 2 : 0;
    box.SetAsBox(hx, hy);
    box.m_radius = 0;
    return box;
}

b2Transform Place(Vector2 at, float angleDeg) {
    return b2Transform(b2Vec2(at.x, at.y),
                       b2Rot(std::isfinite(angleDeg) ? angleDeg * Mathf::Deg2Rad : 0));
}

std::vector<RaycastHit2D> Rays(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                               bool all) {
    PhysicsWorld* w = World();
    return w ? PhysicsQueries::Ray(*w, origin, direction, distance, mask, all)
             : std::vector<RaycastHit2D>{};
}

std::vector<RaycastHit2D> CircleCasts(Vector2 origin, float radius, Vector2 direction,
                                      float distance, LayerMask mask, bool all) {
    PhysicsWorld* w = World();
    if (!w) {
        return {};
    }
    const b2CircleShape circle = Circle(radius);
    return PhysicsQueries::Cast(*w, circle, Place(origin, 0), circle.m_radius, direction, distance,
                                mask, all);
}

std::vector<RaycastHit2D> BoxCasts(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                   float distance, LayerMask mask, bool all) {
    PhysicsWorld* w = World();
    if (!w) {
        return {};
    }
    const b2PolygonShape box = Box(size);
    return PhysicsQueries::Cast(*w, box, Place(origin, angle), 0, direction, distance, mask, all);
}

std::vector<Collider2D*> CircleOverlaps(Vector2 point, float radius, LayerMask mask, bool all) {
    PhysicsWorld* w = World();
    if (!w) {
        return {};
    }
    const b2CircleShape circle = Circle(radius);
    return PhysicsQueries::Overlap(*w, circle, Place(point, 0), circle.m_radius, mask, all);
}

std::vector<Collider2D*> BoxOverlaps(Vector2 point, Vector2 size, float angle, LayerMask mask,
                                     bool all) {
    PhysicsWorld* w = World();
    if (!w) {
        return {};
    }
    const b2PolygonShape box = Box(size);
    return PhysicsQueries::Overlap(*w, box, Place(point, angle), 0, mask, all);
}

std::vector<Collider2D*> PointOverlaps(Vector2 point, LayerMask mask, bool all) {
    PhysicsWorld* w = World();
    return w ? PhysicsQueries::OverlapPoint(*w, point, mask, all) : std::vector<Collider2D*>{};
}

}  // namespace

Vector2 Physics2D::gravity() {
    PhysicsWorld* w = World();
    return w ? w->gravity() : Vector2{};
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsWorld* w = World()) {
        w->SetGravity(gravity);
    }
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = World()) {
        w->SetIgnoreLayerCollision(layerA, layerB, ignore);
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = World();
    return w && w->IgnoresLayerCollision(layerA, layerB);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                LayerMask layerMask) {
    return First(Rays(origin, direction, distance, layerMask, false));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                LayerMask layerMask) {
    return Rays(origin, direction, distance, layerMask, true);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, LayerMask layerMask) {
    return First(Rays(start, end - start, (end - start).magnitude(), layerMask, false));
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, LayerMask layerMask) {
    return Rays(start, end - start, (end - start).magnitude(), layerMask, true);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   LayerMask layerMask) {
    return First(CircleCasts(origin, radius, direction, distance, layerMask, false));
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, LayerMask layerMask) {
    return CircleCasts(origin, radius, direction, distance, layerMask, true);
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance, LayerMask layerMask) {
    return First(BoxCasts(origin, size, angle, direction, distance, layerMask, false));
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle,
                                                Vector2 direction, float distance,
                                                LayerMask layerMask) {
    return BoxCasts(origin, size, angle, direction, distance, layerMask, true);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
    return First(PointOverlaps(point, layerMask, false));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask layerMask) {
    return PointOverlaps(point, layerMask, true);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, LayerMask layerMask) {
    return First(CircleOverlaps(point, radius, layerMask, false));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius,
                                                     LayerMask layerMask) {
    return CircleOverlaps(point, radius, layerMask, true);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, LayerMask layerMask) {
    return First(BoxOverlaps(point, size, angle, layerMask, false));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  LayerMask layerMask) {
    return BoxOverlaps(point, size, angle, layerMask, true);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = World()) {
        w->SyncTransforms();
    }
}

}  // namespace df

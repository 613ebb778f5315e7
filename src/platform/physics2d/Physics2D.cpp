/*
 * The static entry points for physics queries and settings, all acting on the world of the current
 * PhysicsSystem. Each query goes through one helper per kind, which builds the Box2D shape, passes
 * it to PhysicsQueries and clears the output when there is no world. The single-result forms ask
 * for one hit and collect it in shared scratch vectors; the others fill a new vector or the
 * caller's own.
 */
#include "platform/physics2d/Physics2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics2d/PhysicsSystem.h"
#include "platform/physics2d/detail/B2Convert.h"
#include "platform/physics2d/detail/PhysicsQueries.h"
#include "platform/physics2d/detail/PhysicsWorld.h"

namespace df {

namespace {

// Looked up on each call, since the current system can change or be absent. Null makes queries
// come back empty and setters do nothing.
PhysicsWorld* World() {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system ? &system->world() : nullptr;
}

// A miss is a default-built hit, not an error.
RaycastHit2D First(const std::vector<RaycastHit2D>& hits) {
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

Collider2D* First(const std::vector<Collider2D*>& found) {
    return found.empty() ? nullptr : found.front();
}

// Where the single-result forms collect their one result without allocating.
std::vector<RaycastHit2D>& HitScratch() {
    // One vector for the ray, line, circle and box casts together. Its content lasts until the
    // next of them, so callers copy the hit out at once, and two threads must not use these forms
    // together.
    static std::vector<RaycastHit2D> hits;
    return hits;
}

std::vector<Collider2D*>& ColliderScratch() {
    static std::vector<Collider2D*> found;
    return found;
}

// Negative, infinite and NaN radii become 0, which turns the circle into a point.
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
    // Box2D takes half extents, so a width of 3 gives 1.5. A negative width counts by its size,
    // and a non-finite one collapses to 0.
    const float hx = std::isfinite(size.x) ? std::fabs(size.x) / 2 : 0;
    const float hy = std::isfinite(size.y) ? std::fabs(size.y) / 2 : 0;
    box.SetAsBox(hx, hy);
    // Box2D gives a new polygon a small radius around its outline; left in place, it would make
    // boxes touch things slightly beyond their edges.
    box.m_radius = 0;
    return box;
}

// Box2D wants radians, callers give degrees: 90 becomes about 1.571. A non-finite angle counts as
// no rotation, while the position passes through unchecked.
b2Transform Place(Vector2 at, float angleDeg) {
    return b2Transform(b2Vec2(at.x, at.y),
                       b2Rot(std::isfinite(angleDeg) ? angleDeg * Mathf::Deg2Rad : 0));
}

// Shared by the ray and line forms. With all false the query is asked for a single result; reach
// is unlimited unless RaycastAllWithin sets it.
void Rays(Vector2 origin, Vector2 direction, float distance, LayerMask mask, bool all,
          std::vector<RaycastHit2D>& out, float reach = Mathf::Infinity) {
    if (PhysicsWorld* w = World()) {
        PhysicsQueries::Ray(*w, origin, direction, distance, mask, all, out, reach);
    } else {
        // The vector may be scratch or reused by the caller, so without this the hits of an
        // earlier query would pass for new ones.
        out.clear();
    }
}

void CircleCasts(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask,
                 bool all, std::vector<RaycastHit2D>& out) {
    PhysicsWorld* w = World();
    if (!w) {
        out.clear();
        return;
    }
    const b2CircleShape circle = Circle(radius);
    // The radius is taken from the built circle, so the query sees the cleaned value and not the
    // caller's raw one. A circle needs no angle.
    PhysicsQueries::Cast(*w, circle, Place(origin, 0), circle.m_radius, direction, distance, mask,
                         all, out);
}

void BoxCasts(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
              LayerMask mask, bool all, std::vector<RaycastHit2D>& out) {
    PhysicsWorld* w = World();
    if (!w) {
        out.clear();
        return;
    }
    const b2PolygonShape box = Box(size);
    // The separate radius is 0 to match the box, whose skin was removed.
    PhysicsQueries::Cast(*w, box, Place(origin, angle), 0, direction, distance, mask, all, out);
}

// Tests a circle at rest, with the same radius cleaning as the casts.
void CircleOverlaps(Vector2 point, float radius, LayerMask mask, bool all,
                    std::vector<Collider2D*>& out) {
    PhysicsWorld* w = World();
    if (!w) {
        out.clear();
        return;
    }
    const b2CircleShape circle = Circle(radius);
    PhysicsQueries::Overlap(*w, circle, Place(point, 0), circle.m_radius, mask, all, out);
}

// Tests a box at rest, centred on point and turned by angle degrees.
void BoxOverlaps(Vector2 point, Vector2 size, float angle, LayerMask mask, bool all,
                 std::vector<Collider2D*>& out) {
    PhysicsWorld* w = World();
    if (!w) {
        out.clear();
        return;
    }
    const b2PolygonShape box = Box(size);
    PhysicsQueries::Overlap(*w, box, Place(point, angle), 0, mask, all, out);
}

void PointOverlaps(Vector2 point, LayerMask mask, bool all, std::vector<Collider2D*>& out) {
    if (PhysicsWorld* w = World()) {
        PhysicsQueries::OverlapPoint(*w, point, mask, all, out);
    } else {
        out.clear();
    }
}

}  // namespace

// Zero gravity is reported while there is no world.
Vector2 Physics2D::gravity() {
    PhysicsWorld* w = World();
    return w ? w->gravity() : Vector2{};
}

// The setting lives in the world, so a call made before a physics system exists is dropped and not
// kept for later.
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

// Without a world no pair of layers counts as ignored.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = World();
    return w && w->IgnoresLayerCollision(layerA, layerB);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                LayerMask layerMask) {
    Rays(origin, direction, distance, layerMask, false, HitScratch());
    // Reads the scratch only after the query has filled it, and returns a copy that later queries
    // cannot alter.
    return First(HitScratch());
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                LayerMask layerMask) {
    std::vector<RaycastHit2D> hits;
    Rays(origin, direction, distance, layerMask, true, hits);
    return hits;
}

// Fills the caller's vector, so a query repeated every frame can reuse its memory. The count
// returned is the vector's whole size.
size_t Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask,
                             std::vector<RaycastHit2D>& results) {
    Rays(origin, direction, distance, layerMask, true, results);
    return results.size();
}

size_t Physics2D::RaycastAllWithin(Vector2 origin, Vector2 direction, float distance, float reach,
                                   LayerMask layerMask, std::vector<RaycastHit2D>& results) {
    // NaN would slip through ordinary comparisons, so it is turned into a reach of 0.
    Rays(origin, direction, distance, layerMask, true, results, std::isnan(reach) ? 0 : reach);
    return results.size();
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, LayerMask layerMask) {
    // The segment's own length is the distance, so nothing past end is asked for: from (0, 0) to
    // (3, 4) the direction is (3, 4) and the distance 5. If both ends coincide, direction and
    // distance are zero.
    Rays(start, end - start, (end - start).magnitude(), layerMask, false, HitScratch());
    return First(HitScratch());
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, LayerMask layerMask) {
    std::vector<RaycastHit2D> hits;
    Rays(start, end - start, (end - start).magnitude(), layerMask, true, hits);
    return hits;
}

size_t Physics2D::LinecastAll(Vector2 start, Vector2 end, LayerMask layerMask,
                              std::vector<RaycastHit2D>& results) {
    Rays(start, end - start, (end - start).magnitude(), layerMask, true, results);
    return results.size();
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   LayerMask layerMask) {
    // The circle starts centred on origin; a radius that is not positive makes this the cast of a
    // point.
    CircleCasts(origin, radius, direction, distance, layerMask, false, HitScratch());
    return First(HitScratch());
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, LayerMask layerMask) {
    std::vector<RaycastHit2D> hits;
    CircleCasts(origin, radius, direction, distance, layerMask, true, hits);
    return hits;
}

size_t Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                LayerMask layerMask, std::vector<RaycastHit2D>& results) {
    CircleCasts(origin, radius, direction, distance, layerMask, true, results);
    return results.size();
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance, LayerMask layerMask) {
    // The angle sets how the box is turned, in degrees, and is independent of the direction it
    // travels.
    BoxCasts(origin, size, angle, direction, distance, layerMask, false, HitScratch());
    return First(HitScratch());
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle,
                                                Vector2 direction, float distance,
                                                LayerMask layerMask) {
    std::vector<RaycastHit2D> hits;
    BoxCasts(origin, size, angle, direction, distance, layerMask, true, hits);
    return hits;
}

size_t Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                             float distance, LayerMask layerMask,
                             std::vector<RaycastHit2D>& results) {
    // The size is the full width and height; Box halves it.
    BoxCasts(origin, size, angle, direction, distance, layerMask, true, results);
    return results.size();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
    // Null means that no collider was found or that there is no world; callers cannot tell the two
    // apart.
    PointOverlaps(point, layerMask, false, ColliderScratch());
    return First(ColliderScratch());
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask layerMask) {
    std::vector<Collider2D*> found;
    PointOverlaps(point, layerMask, true, found);
    return found;
}

size_t Physics2D::OverlapPointAll(Vector2 point, LayerMask layerMask,
                                  std::vector<Collider2D*>& results) {
    // As with the casts, results is emptied if there is no world, so the count is then 0.
    PointOverlaps(point, layerMask, true, results);
    return results.size();
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, LayerMask layerMask) {
    // Uses the collider scratch, which is separate from the one for hits, so a cast does not
    // disturb it.
    CircleOverlaps(point, radius, layerMask, false, ColliderScratch());
    return First(ColliderScratch());
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius,
                                                     LayerMask layerMask) {
    std::vector<Collider2D*> found;
    CircleOverlaps(point, radius, layerMask, true, found);
    return found;
}

size_t Physics2D::OverlapCircleAll(Vector2 point, float radius, LayerMask layerMask,
                                   std::vector<Collider2D*>& results) {
    CircleOverlaps(point, radius, layerMask, true, results);
    return results.size();
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, LayerMask layerMask) {
    // Asks for one collider only, so use OverlapBoxAll where every match matters.
    BoxOverlaps(point, size, angle, layerMask, false, ColliderScratch());
    return First(ColliderScratch());
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  LayerMask layerMask) {
    std::vector<Collider2D*> found;
    BoxOverlaps(point, size, angle, layerMask, true, found);
    return found;
}

size_t Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, LayerMask layerMask,
                                std::vector<Collider2D*>& results) {
    BoxOverlaps(point, size, angle, layerMask, true, results);
    return results.size();
}

// Hands the world a box and a layer mask for the rays to come; EndRayRegion closes it. The corners
// may come in any order.
void Physics2D::BeginRayRegion(Vector2 min, Vector2 max, LayerMask layers) {
    PhysicsWorld* w = World();
    // A NaN or infinite corner cannot form a usable box, so no region is begun.
    if (!w || !Finite(min) || !Finite(max)) {
        return;
    }
    b2AABB box;
    // Box2D needs the lower corner below the upper on both axes: (4, 1) and (2, 3) are sorted into
    // (2, 1) and (4, 3).
    box.lowerBound = b2Vec2(std::min(min.x, max.x), std::min(min.y, max.y));
    box.upperBound = b2Vec2(std::max(min.x, max.x), std::max(min.y, max.y));
    w->BeginRayRegion(box, layers.value);
}

void Physics2D::EndRayRegion() {
    if (PhysicsWorld* w = World()) {
        w->EndRayRegion();
    }
}

// Brings the physics world up to date with transforms changed since the last sync, without waiting
// for a step.
void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = World()) {
        w->SyncTransforms();
    }
}

}  // namespace df

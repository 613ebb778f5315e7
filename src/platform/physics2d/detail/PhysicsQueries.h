#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "platform/core/LayerMask.h"
#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace df {

class Collider2D;
class PhysicsWorld;

// The queries behind Physics2D, all through Box2D's broadphase so their cost grows with the
// logarithm of the collider count. Triggers count; disabled colliders and inactive objects do
// not. Results hold one entry per collider: its nearest hit. Equal distances (and overlaps)
// go to the collider created first. Each fills `out` (cleared first) and allocates nothing
// once `out` and the query's own scratch lists have grown to the size they need.
class PhysicsQueries {
  public:
    // A ray from `origin`; colliders that contain the origin (solid ground included) give a
    // hit at distance 0 whose normal is −direction. `all` keeps every collider crossed,
    // nearest first. Hits beyond `reach` are not looked for; those before it are exactly the
    // whole ray's.
    static void Ray(PhysicsWorld& world, Vector2 origin, Vector2 direction, float distance,
                    LayerMask mask, bool all, std::vector<RaycastHit2D>& out,
                    float reach = Mathf::Infinity);
    // Sweeps `shape` (placed by `start`, with `radius` as its thickness) along `direction`. A
    // zero length is a pure overlap whose hit points are contact points between the shapes.
    static void Cast(PhysicsWorld& world, const b2Shape& shape, const b2Transform& start,
                     float radius, Vector2 direction, float distance, LayerMask mask, bool all,
                     std::vector<RaycastHit2D>& out);
    // Colliders overlapping `shape`, oldest first (only the oldest unless `all`).
    static void Overlap(PhysicsWorld& world, const b2Shape& shape, const b2Transform& xf,
                        float radius, LayerMask mask, bool all, std::vector<Collider2D*>& out);
    static void OverlapPoint(PhysicsWorld& world, Vector2 point, LayerMask mask, bool all,
                             std::vector<Collider2D*>& out);
};

}  // namespace df

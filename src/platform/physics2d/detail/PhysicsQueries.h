#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "platform/core/LayerMask.h"
#include "platform/core/Vector2.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace df {

class Collider2D;
class PhysicsWorld;

// The queries behind Physics2D, all through Box2D's broadphase so their cost grows with the
// logarithm of the collider count. Triggers count; disabled colliders and inactive objects do
// not. Results hold one entry per collider: its nearest hit. Equal distances (and overlaps)
// go to the collider created first.
class PhysicsQueries {
  public:
    // A ray from `origin`; colliders that contain the origin give a hit at distance 0 whose
    // normal is −direction. `all` keeps every collider crossed, nearest first.
    static std::vector<RaycastHit2D> Ray(PhysicsWorld& world, Vector2 origin, Vector2 direction,
                                         float distance, LayerMask mask, bool all);
    // Sweeps `shape` (placed by `start`, with `radius` as its thickness) along `direction`. A
    // zero length is a pure overlap whose hit points are contact points between the shapes.
    static std::vector<RaycastHit2D> Cast(PhysicsWorld& world, const b2Shape& shape,
                                          const b2Transform& start, float radius, Vector2 direction,
                                          float distance, LayerMask mask, bool all);
    // Colliders overlapping `shape`, oldest first (only the oldest unless `all`).
    static std::vector<Collider2D*> Overlap(PhysicsWorld& world, const b2Shape& shape,
                                            const b2Transform& xf, float radius, LayerMask mask,
                                            bool all);
    static std::vector<Collider2D*> OverlapPoint(PhysicsWorld& world, Vector2 point, LayerMask mask,
                                                 bool all);
};

}  // namespace df

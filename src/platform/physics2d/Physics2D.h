#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace df {

class Collider2D;

// World settings and queries of the 2D physics. Every query takes a 32-bit layer mask, sees
// triggers, skips disabled colliders and inactive objects, and sees transform writes at once.
// A ray or cast that starts inside a collider hits it at distance 0 with normal −direction;
// the caster's own collider is not left out. Among equal results the collider created first
// wins, so results never depend on memory layout. A length may be Mathf::Infinity.
//
// Each "All" query also comes in a form that fills the caller's list (cleared first) and
// returns its size: a caller that keeps the list between calls allocates nothing once it has
// grown. The single-result forms never allocate.
class Physics2D {
  public:
    // Every layer but "Ignore Raycast".
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // Whether bodies on these two layers collide; triggers are not affected.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                LayerMask layerMask = kDefaultRaycastLayers);
    // Every collider crossed, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = Mathf::Infinity,
                                                LayerMask layerMask = kDefaultRaycastLayers);
    static size_t RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask,
                             std::vector<RaycastHit2D>& results);
    // Of the hits RaycastAll gives for this ray, those within `reach` of the origin, exactly as
    // it gives them, without searching the rest of a long ray.
    static size_t RaycastAllWithin(Vector2 origin, Vector2 direction, float distance, float reach,
                                   LayerMask layerMask, std::vector<RaycastHit2D>& results);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end,
                                 LayerMask layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                 LayerMask layerMask = kDefaultRaycastLayers);
    static size_t LinecastAll(Vector2 start, Vector2 end, LayerMask layerMask,
                              std::vector<RaycastHit2D>& results);

    // With distance 0 these are overlap tests whose hit points are contact points.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = Mathf::Infinity,
                                   LayerMask layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = Mathf::Infinity,
                                                   LayerMask layerMask = kDefaultRaycastLayers);
    static size_t CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                LayerMask layerMask, std::vector<RaycastHit2D>& results);
    // `angle` in degrees, counter-clockwise.
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = Mathf::Infinity,
                                LayerMask layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle,
                                                Vector2 direction, float distance = Mathf::Infinity,
                                                LayerMask layerMask = kDefaultRaycastLayers);
    static size_t BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                             float distance, LayerMask layerMask,
                             std::vector<RaycastHit2D>& results);

    // The oldest collider found, or null; the "All" forms list them oldest first.
    static Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = LayerMask::Everything());
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                    LayerMask layerMask = LayerMask::Everything());
    static size_t OverlapPointAll(Vector2 point, LayerMask layerMask,
                                  std::vector<Collider2D*>& results);
    static Collider2D* OverlapCircle(Vector2 point, float radius,
                                     LayerMask layerMask = LayerMask::Everything());
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     LayerMask layerMask = LayerMask::Everything());
    static size_t OverlapCircleAll(Vector2 point, float radius, LayerMask layerMask,
                                   std::vector<Collider2D*>& results);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                  LayerMask layerMask = LayerMask::Everything());
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  LayerMask layerMask = LayerMask::Everything());
    static size_t OverlapBoxAll(Vector2 point, Vector2 size, float angle, LayerMask layerMask,
                                std::vector<Collider2D*>& results);

    // A body about to cast many short rays about itself can name the box they stay in and the
    // layers they look for: until EndRayRegion, rays inside it take their candidates from one
    // list made now instead of searching the broadphase each time. Results are those of the
    // ordinary queries; a change to the world in between, or a ray that leaves the box or
    // looks for other layers, searches as usual.
    static void BeginRayRegion(Vector2 min, Vector2 max,
                               LayerMask layers = LayerMask::Everything());
    static void EndRayRegion();

    // Brings the simulation up to date with every transform now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace df

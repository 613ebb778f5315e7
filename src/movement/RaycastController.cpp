/*
 * Lays out where rays leave a body's box. Awake finds the box and Start turns the ray counts into
 * gaps, but the corners are world positions, so UpdateRaycastOrigins must run again after the body
 * moves and before rays are cast. The gaps are not refreshed with them: a changed box size or ray
 * count needs CalculateRaySpacing again.
 */
#include "movement/RaycastController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/BoxCollider2D.h"

namespace df {

void RaycastController::Reflect(Reflector<RaycastController>& r) {
    r.Field("collisionMask", &RaycastController::collisionMask);
    r.Field("useSperateHorizontal", &RaycastController::useSperateHorizontal);
    r.Field("collisionMasHorizontal", &RaycastController::collisionMasHorizontal);
    r.Field("horizontalCollide", &RaycastController::horizontalCollide);
    r.Field("horizontalRayCount", &RaycastController::horizontalRayCount);
    r.Field("verticalRayCount", &RaycastController::verticalRayCount);
    r.Field("boxcollider", &RaycastController::boxcollider);
}

void RaycastController::Awake() {
    if (!boxcollider) {
        boxcollider = GetComponent<BoxCollider2D>();
    }
}

void RaycastController::Start() {
    CalculateRaySpacing();
}

namespace {
Rect InsetBounds(const BoxCollider2D& box) {
    // Starting a skin width inside leaves a ray some distance to travel even when the box touches
    // a surface.
    const Rect b = box.bounds();
    const float inset = RaycastController::skinWidth;
    return Rect(b.x + inset, b.y + inset, b.width - 2 * inset, b.height - 2 * inset);
}
}  // namespace

void RaycastController::CalculateRaySpacing() {
    const Rect bounds = InsetBounds(*boxcollider);
    // Fewer than two rays would make the divisor below zero or negative. A box 1 high with 4 rays
    // gets (1 - 0.03) / 3, about 0.323.
    horizontalRayCount = Mathf::Max(horizontalRayCount, kMinRayCount);
    verticalRayCount = Mathf::Max(verticalRayCount, kMinRayCount);
    horizontalRaySpacing = bounds.height / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = bounds.width / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::UpdateRaycastOrigins() {
    const Rect bounds = InsetBounds(*boxcollider);
    raycastOrigins.bottomLeft = {bounds.xMin(), bounds.yMin()};
    raycastOrigins.bottomRight = {bounds.xMax(), bounds.yMin()};
    raycastOrigins.topLeft = {bounds.xMin(), bounds.yMax()};
    raycastOrigins.topRight = {bounds.xMax(), bounds.yMax()};
    hasRaycastOrigins = true;
}

DF_REGISTER_COMPONENT(RaycastController);

}  // namespace df

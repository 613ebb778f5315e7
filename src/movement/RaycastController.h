#pragma once

#include "movement/RaycastOrigins.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"

namespace df {

class BoxCollider2D;

// Owns a body's box, its ray counts and the four inset corners the rays start from.
class RaycastController : public Component {
  public:
    static constexpr float skinWidth = 0.015f;
    static constexpr int kMinRayCount = 2;

    LayerMask collisionMask;
    bool useSperateHorizontal = false;
    LayerMask collisionMasHorizontal;
    bool horizontalCollide = true;
    int horizontalRayCount = 4;
    int verticalRayCount = 4;
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    Ref<BoxCollider2D> boxcollider;
    RaycastOrigins raycastOrigins;
    // Clear until the first move has computed the corners; until then they mean nothing.
    bool hasRaycastOrigins = false;

    void Awake() override;
    void Start() override;
    void CalculateRaySpacing();
    void UpdateRaycastOrigins();

    static void Reflect(Reflector<RaycastController>& r);
};

}  // namespace df

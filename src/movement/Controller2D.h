#pragma once

#include <limits>
#include <vector>

#include "movement/CollisionInfo.h"
#include "movement/RaycastController.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

// Moves a box by a displacement per frame and resolves it against the level with short
// rays: walls, floors, ceilings, slopes up to a limit, one-way platforms and hidden blocks.
class Controller2D : public RaycastController {
  public:
    float maxClimbAngle = 80;
    float maxDescendAngle = 80;
    float checkGroundAheadLength = 0.35f;
    CollisionInfo collisions;
    Vector2 playerInput;
    bool HandlePhysic = true;

    void Start() override;
    void Move(Vector3 velocity, bool standingOnPlatform);
    void Move(Vector3 velocity, Vector2 input, bool standingOnPlatform = false);
    bool isGrounedAhead(bool isFacingRight);
    void ResetFallingThroughPlatform();

    // The unsigned angle between a surface normal and world up, in degrees.
    static float SlopeAngle(Vector2 normal);

    static void Reflect(Reflector<Controller2D>& r);

  private:
    static constexpr float kShortProbeLength = 0.075f;
    static constexpr float kDropThroughTime = 0.1f;

    void HorizontalCollisions(Vector3& velocity);
    void VerticalCollisions(Vector3& velocity);
    void ClimbSlope(Vector3& velocity, float slopeAngle);
    void DescendSlope(Vector3& velocity, float reach);
    float DescendReach(float moveX);
    static float RayReach(Vector3 velocity);
    bool IsOwn(const RaycastHit2D& hit) const;

    // Every ray of a move fills this one list, so moves do not allocate.
    std::vector<RaycastHit2D> hits_;
    // The descend limit DescendReach last took the tangent of (NaN: none yet), and that tangent.
    float descendTanAngle_ = std::numeric_limits<float>::quiet_NaN();
    float descendTan_ = 0;
};

}  // namespace df

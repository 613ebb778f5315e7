#pragma once

#include <map>
#include <vector>

#include "movement/RaycastController.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platforms/PassengerMovement.h"

namespace df {

class Controller2D;
class GameObject;
struct RaycastHit2D;

// The passenger side shared by the moving platforms: finds the bodies standing on the
// platform or in its way with short rays, and moves them through their own Controller2D
// before or after the platform moves.
class PassengerCarrier : public RaycastController {
  public:
    // Rays straight up that look for riders on a platform moving down or sideways.
    static constexpr float kRiderProbeLength = 2 * skinWidth;

    LayerMask passengerMask;
    bool isStanding = false;
    std::vector<PassengerMovement> passengerMovement;
    std::map<const GameObject*, Ref<Controller2D>> passengerDictionary;

    void CalculatePassengerMovement(Vector3 velocity);
    void MovePassengers(bool beforeMovePlatform);

    static void Reflect(Reflector<PassengerCarrier>& r);

  protected:
    // Without a box the platform cannot cast its rays; it then stays still.
    bool HasBox();

  private:
    // The nearest passenger along a ray, not counting the platform itself; empty when there is
    // none or the ray starts inside it.
    RaycastHit2D PassengerHit(Vector2 origin, Vector2 direction, float length) const;
};

}  // namespace df

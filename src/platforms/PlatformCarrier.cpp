/*
 * Moves a platform by a displacement its caller supplies, carrying passengers along with it.
 */
#include "platforms/PlatformCarrier.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace df {

void PlatformCarrier::Reflect(Reflector<PlatformCarrier>& r) {
    r.Base<PassengerCarrier>();
}

void PlatformCarrier::Start() {
    if (HasBox()) {
        CalculateRaySpacing();
    }
}

void PlatformCarrier::Move(Vector3 velocity) {
    // Without a box no rays can be cast, so the platform moves alone.
    if (!boxcollider) {
        transform()->Translate(velocity, Space::World);
        return;
    }
    // The rays must start from where the platform stands before this move.
    UpdateRaycastOrigins();
    CalculatePassengerMovement(velocity);
    MovePassengers(true);
    transform()->Translate(velocity, Space::World);
    MovePassengers(false);
}

DF_REGISTER_COMPONENT(PlatformCarrier);

}  // namespace df

#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;

// One passenger of a moving platform this frame: how far to move it and when.
struct PassengerMovement {
    Ref<GameObject> transform;
    Vector3 velocity;
    bool standingOnPlatform = false;
    bool moveBeforePlatform = false;
};

}  // namespace df

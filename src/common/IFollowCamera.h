#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

// What the hero asks of the camera that follows him; the camera's folder sits above the
// hero's. The camera enters itself as `current` when it wakes.
class IFollowCamera {
  public:
    static inline Ref<IFollowCamera> current;

    virtual ~IFollowCamera() = default;
    // Hands the camera to the hero's late step, which calls DoFollowPlayer itself.
    virtual void TakeManualControl() = 0;
    virtual void DoFollowPlayer() = 0;
    // The level's camera limits (world units): the hero may not leave them sideways and
    // falls out of the level below them.
    virtual Vector2 LimitMin() const = 0;
    virtual Vector2 LimitMax() const = 0;
    // A full-screen shake of the level camera (duration in seconds, speed, size).
    virtual void EarthQuakeShake(float duration, float speed, float size) = 0;
    // Lets go of the hero (false) so that a level piece can pan the camera itself.
    virtual void SetFollowing(bool following) = 0;
};

}  // namespace df

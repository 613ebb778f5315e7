#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;

// The one way damage travels. A hit point of (0, 0, 0) means none was given.
class ICanTakeDamage {
  public:
    virtual ~ICanTakeDamage() = default;
    virtual void TakeDamage(int damage, Vector2 force, GameObject* instigator,
                            Vector3 hitPoint) = 0;
};

}  // namespace df

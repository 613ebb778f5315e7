#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace df {

// A piece thrown out with a random velocity that goes away after a while.
class SpawnItem : public Component {
  public:
    float timeToLive = 5;
    Vector2 minForce;
    Vector2 maxForce;

    void Start() override;

    static void Reflect(Reflector<SpawnItem>& r);
};

}  // namespace df

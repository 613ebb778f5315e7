#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// Turns its object steadily about its depth axis.
class AutoRotate : public Component {
  public:
    float speed = 100;  // degrees per second

    void Update() override;

    static void Reflect(Reflector<AutoRotate>& r);
};

}  // namespace df

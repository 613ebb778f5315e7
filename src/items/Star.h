#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// Pulls its object straight to the hero. A magnet adds one per physics step, and their moves
// add up, so a caught coin speeds up the longer it stayed in the field.
class Star : public Component {
  public:
    float speed = 2;

    void Update() override;

    static void Reflect(Reflector<Star>& r);
};

}  // namespace df

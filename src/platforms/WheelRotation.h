#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace df {

// Turns a wheel clockwise while its object moves right or up, the other way while it moves
// left or down.
class WheelRotation : public Component {
  public:
    float speed = 300;
    Vector2 lastPos;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<WheelRotation>& r);
};

}  // namespace df

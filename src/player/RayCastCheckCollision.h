#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// What the four probe rays touch.
struct Collison {
    bool isCollidingLeft = false;
    bool isCollidingRight = false;
    bool isCollidingBottomLeft = false;
    bool isCollidingBottomRight = false;
};

// Four short rays around a point: left, right and two downward at either side.
class RayCastCheckCollision : public Component {
  public:
    Ref<GameObject> RaycastPoint;  // this object when not set
    LayerMask CollisionMask;
    float rayLengthLeft = 1;
    float rayLengthRight = 1;
    float rayLengthBottom = 2;
    float rayBottomRange = 0.6f;

    Collison State;

    void Start() override { Probe(); }
    void Update() override { Probe(); }

    static void Reflect(Reflector<RayCastCheckCollision>& r);

  private:
    void Probe();
};

}  // namespace df

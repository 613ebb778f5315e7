#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;

// Pulses a scale between two sizes, growing at one speed and shrinking at another.
class AutoScale : public Component {
  public:
    Vector3 scaleA{1, 1, 1};
    Vector3 scaleB{1.2f, 1.2f, 1.2f};
    float speedAB = 1;
    float speedBA = 2;
    Ref<GameObject> target;
    float percent = 0;
    bool isAB = true;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<AutoScale>& r);
};

}  // namespace df

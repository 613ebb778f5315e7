#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace df {

// A parallax layer: drifts by a small share of the main camera's travel.
class FollowPlayerOffset : public Component {
  public:
    // Percent of the camera's travel the layer follows.
    float speed = 1;

    Vector3 originalCamera;
    Vector3 originalThis;
    Vector3 newPos;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<FollowPlayerOffset>& r);
};

}  // namespace df

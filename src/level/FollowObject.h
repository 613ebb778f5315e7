#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class GameObject;

// Keeps its object on a target's x and/or y (the main camera when none is set), plus an offset.
class FollowObject : public Component {
  public:
    Ref<GameObject> target;
    Vector2 offset{0, 0};
    bool followX = true;
    bool followY = true;

    void Init(GameObject* newTarget) { target = newTarget; }
    void Start() override;
    void Update() override;

    static void Reflect(Reflector<FollowObject>& r);
};

}  // namespace df

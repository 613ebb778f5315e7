#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;
class ScrollingQuad;

// Parallax: scrolls up to three backdrop textures by how far the camera (or a target) has
// travelled sideways, each at its own speed.
class BackGroundController : public Component {
  public:
    Ref<ScrollingQuad> Background;
    Ref<ScrollingQuad> Midground;
    Ref<ScrollingQuad> Forceground;
    float speedBG = 0;
    float speedMG = 0;
    float speedFG = 0;
    Ref<GameObject> target;
    float startPosX = 0;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<BackGroundController>& r);
};

}  // namespace df

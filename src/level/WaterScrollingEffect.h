#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class ScrollingQuad;

// Slides a water (or lava) texture sideways at a steady speed.
class WaterScrollingEffect : public Component {
  public:
    float speed = 0;
    Ref<ScrollingQuad> water;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<WaterScrollingEffect>& r);
};

}  // namespace df

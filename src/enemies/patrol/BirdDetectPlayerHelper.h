#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class BirdAI;
class Collider2D;

// The trigger area that wakes a bird when the hero flies or walks into it.
class BirdDetectPlayerHelper : public Component {
  public:
    Ref<BirdAI> bird;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<BirdDetectPlayerHelper>& r);
};

}  // namespace df

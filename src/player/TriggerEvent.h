#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// Base of level objects that react when the hero touches them.
class TriggerEvent : public Component {
  public:
    virtual void OnContactPlayer() {}

    static void Reflect(Reflector<TriggerEvent>&) {}
};

}  // namespace df

#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// The opening scene's way into play until the home screen and level map exist: it opens the
// newest unlocked level.
class QuickStart : public Component {
  public:
    void Start() override;

    static void Reflect(Reflector<QuickStart>&) {}
};

}  // namespace df

#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// Starts play a moment after the level scene opens, as the start screen will.
class LevelAutoStart : public Component {
  public:
    float delay = 2;

    void Start() override;
    void Begin();

    static void Reflect(Reflector<LevelAutoStart>& r);
};

}  // namespace df

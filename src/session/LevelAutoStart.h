#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// Stands in for the start screen and the finish panel: starts play a moment after the level
// scene opens, and after a won level opens the next one (or plays this one again when it is
// the last map).
class LevelAutoStart : public Component {
  public:
    float delay = 2;
    float nextLevelDelay = 2;

    void Start() override;
    void Update() override;
    void Begin();
    void NextLevel();

    static void Reflect(Reflector<LevelAutoStart>& r);

  private:
    bool leaving_ = false;
};

}  // namespace df

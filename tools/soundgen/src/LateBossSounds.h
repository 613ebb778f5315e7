#pragma once

#include <vector>

#include "EffectLibrary.h"

namespace df::soundgen {

// The Desert and Lava bosses' moves and the arena gate.
class LateBossSounds {
  public:
    static std::vector<Effect> All();
};

}  // namespace df::soundgen

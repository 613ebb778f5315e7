#pragma once

#include <vector>

#include "EffectLibrary.h"

namespace df::soundgen {

// The first boss's moves and the dialog and sign blips.
class BossSounds {
  public:
    static std::vector<Effect> All();
};

}  // namespace df::soundgen

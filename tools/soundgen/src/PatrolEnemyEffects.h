#pragma once

#include <vector>

#include "EffectLibrary.h"

namespace df::soundgen {

// The effects of the standalone grounded enemies and the simple patrolling family.
class PatrolEnemyEffects {
  public:
    static std::vector<Effect> All();
};

}  // namespace df::soundgen

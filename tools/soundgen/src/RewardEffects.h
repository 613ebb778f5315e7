#pragma once

#include <vector>

#include "EffectLibrary.h"

namespace df::soundgen {

// The daily and stage reward panels' sounds: a shower of coins for a claim, a short fanfare
// for a stage that opens.
class RewardEffects {
  public:
    static std::vector<Effect> All();
};

}  // namespace df::soundgen

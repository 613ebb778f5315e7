#pragma once

#include <vector>

#include "EffectLibrary.h"

namespace df::soundgen {

// The minion caller's voice: the horn it blows on seeing the hero, its yelp and its fall.
class CallerEffects {
  public:
    static std::vector<Effect> All();
};

}  // namespace df::soundgen

#pragma once

#include <vector>

#include "EffectLibrary.h"

namespace df::soundgen {

// The sounds of the special enemies: the spider's drop, the plant's spit, the frog's croak,
// the fish's splash, the spring imp's boing, the wasp's buzz and the boar's charge and run.
class SpecialEnemyEffects {
  public:
    static std::vector<Effect> All();
};

}  // namespace df::soundgen

#pragma once

#include <vector>

#include "EffectLibrary.h"

namespace df::soundgen {

// The sounds of the enemy arenas and spawners: the alarm as the enemies show up, the looping
// warning while the camera looks ahead, the all-clear, and a spawner's puff.
class ArenaEffects {
  public:
    static std::vector<Effect> All();
};

}  // namespace df::soundgen

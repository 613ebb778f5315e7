#pragma once

#include <vector>

#include "EffectLibrary.h"

namespace df::soundgen {

// The sounds of the turning, tipping and alternating platforms and of the timed shutters.
class PlatformFxSounds {
  public:
    static std::vector<Effect> All();
};

}  // namespace df::soundgen

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Clip.h"

namespace df::soundgen {

struct Effect {
    std::string name;
    bool loops = false;
    // Everything peaks near -1 dBFS; the soft, frequent or steady sounds sit lower so a
    // busy moment stays pleasant.
    double peakDbfs = -1.0;
    std::function<Clip()> render;
};

// Every sound effect of the game, as a recipe of tones.
class EffectLibrary {
  public:
    static std::vector<Effect> All();
};

}  // namespace df::soundgen

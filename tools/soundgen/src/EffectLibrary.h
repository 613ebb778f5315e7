#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Clip.h"

namespace df::soundgen {

struct Effect {
    std::string name;
    bool loops = false;
    std::function<Clip()> render;
};

// Every sound effect of the game, as a recipe of tones.
class EffectLibrary {
  public:
    static std::vector<Effect> All();
};

}  // namespace df::soundgen

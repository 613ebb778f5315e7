#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// The odd creatures (a wasp, a spider, a hiding plant, a hopping frog, a mine, two fish, a
// spring imp, a bobbing blob and a charging boar) and the water they swim in; 32x32 frames
// facing right, the water a 32x32 tile whose top row is the surface.
class WildCreaturePainter {
  public:
    static constexpr int kSize = 32;

    void Paint(SheetBuilder& sheet) const;

  private:
    Canvas Wasp(float flap, bool dead) const;
    Canvas Spider(float legs, bool dead) const;
    Canvas Hider(float rise, bool mouthOpen) const;
    Canvas Frog(float crouch, bool airborne) const;
    Canvas Mine(bool lit) const;
    Canvas Fish(float tail, bool big) const;
    Canvas SpringImp(float squash) const;
    Canvas Blob(float wobble) const;
    Canvas Boar(float step) const;
    Canvas Water(float phase, bool surface) const;
};

}  // namespace df::artgen

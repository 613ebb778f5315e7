#pragma once

#include "Canvas.h"
#include "Sheet.h"

namespace df::artgen {

// The Forest boss, a horned bark ogre (128x128, facing right), with an animation for each of
// its moves, and the things it throws and calls up: boomerang, tornado, flames, ring bullets.
class BossPainter {
  public:
    static constexpr int kSize = 128;

    static Sheet Build(int pixelsPerUnit);

  private:
    struct Pose {
        float bob = 0;
        float step = 0;
        float frontArm = 0;  // 0 down, 1 raised high
        float backArm = 0;
        float lean = 0;     // forward tilt in pixels at the head
        float wings = -1;   // < 0: folded away, else the flap
        float crumble = 0;  // the death's sink and scatter
        bool hurt = false;
        bool dead = false;
        bool holdsStone = false;
        bool holdsBoomerang = false;
        float glow = 0;  // the eyes and the belly light while charging
    };

    static Canvas Ogre(const Pose& pose);
    static Canvas Boomerang(int turn);
    static Canvas Tornado(int frame);
    static Canvas Flame(int frame);
    static Canvas RingBullet(int frame);
    static Canvas Stone(int frame);
};

}  // namespace df::artgen

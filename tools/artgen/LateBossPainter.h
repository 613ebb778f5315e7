#pragma once

#include "Canvas.h"
#include "Sheet.h"

namespace df::artgen {

// The Desert boss, a sandstone idol that hurls rocks (128x128, facing left), the Lava boss, a
// winged magma bat (128x96, facing left), and the idol's rock.
class LateBossPainter {
  public:
    static constexpr int kSize = 128;
    static constexpr int kBatHeight = 96;

    static Sheet Build(int pixelsPerUnit);
    // The beaten bat, wings limp, for the ending comic.
    static Canvas FallenBat();

  private:
    struct Pose {
        float bob = 0;
        float arm = 0;       // 0 down, 1 raised behind the head
        float wings = 0.5f;  // the bat's flap
        float crumble = 0;   // the death's sink and scatter
        bool holdsRock = false;
        bool dead = false;
    };

    static Canvas Idol(const Pose& pose);
    static Canvas Bat(const Pose& pose);
    static Canvas Rock(int frame);
};

}  // namespace df::artgen

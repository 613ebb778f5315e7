#pragma once

#include <vector>

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// The turning, tipping and alternating platforms (the shooting target that turns a beam, the
// beam, the cog, the pendulum ball and its chain, the pulley wheel and rope, the blinking
// slab) and the upkeep and effect pieces (the dark-room cover, a water strip, a glow ring, a
// spark star, a puff, a torch flame, and a shutter that opens and shuts).
class PlatformFxPainter {
  public:
    static constexpr int kTile = 32;

    void Paint(SheetBuilder& sheet) const;

  private:
    Canvas Target() const;
    Canvas Beam() const;
    Canvas Cog() const;
    Canvas SpikedBall() const;
    Canvas ChainLink() const;
    Canvas PulleyWheel() const;
    Canvas Rope() const;
    Canvas Slab() const;
    Canvas Cover() const;
    Canvas Water() const;
    Canvas Ring() const;
    Canvas Star() const;
    std::vector<Canvas> Puff() const;
    std::vector<Canvas> Torch() const;
    Canvas Shutter(float open) const;
};

}  // namespace df::artgen

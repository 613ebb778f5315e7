#pragma once

#include <vector>

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// One-shot effect animations: dust, sparks, sparkles, debris, smoke and the explosion.
class EffectPainter {
  public:
    void Paint(SheetBuilder& sheet) const;

  private:
    std::vector<Canvas> Dust(int width, int frames, float spread) const;
    std::vector<Canvas> HitSpark() const;
    std::vector<Canvas> Sparkle() const;
    std::vector<Canvas> Debris() const;
    std::vector<Canvas> Smoke() const;
    std::vector<Canvas> Explosion() const;
};

}  // namespace df::artgen

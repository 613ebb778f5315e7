#pragma once

#include "Canvas.h"
#include "Sheet.h"

namespace df::artgen {

// The dialog panel's two portraits (the hero and the Forest boss), the speech bubbles and the
// information sign, lit and unlit.
class DialogPainter {
  public:
    static constexpr int kPortrait = 64;

    static Sheet Build(int pixelsPerUnit);

  private:
    static Canvas HeroPortrait(bool smile);
    static Canvas BossPortrait(bool angry);
    static Canvas Bubble();
    static Canvas Sign(bool lit);
};

}  // namespace df::artgen

#pragma once

#include "Canvas.h"
#include "Ramp.h"
#include "Shape.h"
#include "SheetBuilder.h"

namespace df::artgen {

// Menu and HUD art: 9-slice panels and buttons, icons, health hearts, touch buttons and the
// level-map buttons.
class UiPainter {
  public:
    static constexpr int kIcon = 24;
    static constexpr int kPanel = 48;
    static constexpr int kPanelInset = 16;
    static constexpr int kLevel = 48;

    void Paint(SheetBuilder& sheet) const;

  private:
    Canvas Panel(const Ramp& face, const Ramp& rim) const;
    Canvas WideButton(bool pressed) const;
    Canvas RoundButton(bool pressed) const;
    Canvas TouchButton(bool fire) const;
    Canvas LevelButton(bool locked, int stars) const;
    Canvas HudHeart(bool full) const;
    // A glyph with a drop shadow, an outline and shading in one ramp.
    Canvas Icon(const Shape& glyph, const Ramp& ramp) const;
    void AddIcons(SheetBuilder& sheet) const;
};

}  // namespace df::artgen

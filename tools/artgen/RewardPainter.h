#pragma once

#include "Canvas.h"
#include "Ramp.h"
#include "SheetBuilder.h"

namespace df::artgen {

// The daily and stage reward panels: the panel itself, the day card (dimmed by the button
// but on the day to claim), the waiting signal and the share and stage icons; in the ui sheet.
class RewardPainter {
  public:
    static constexpr int kPanel = 48;
    static constexpr int kPanelInset = 16;
    static constexpr int kCardW = 40;
    static constexpr int kCardH = 52;
    static constexpr int kCardInset = 10;
    static constexpr int kSignal = 14;
    static constexpr int kIcon = 24;

    void Paint(SheetBuilder& sheet) const;

  private:
    Canvas Panel() const;
    Canvas DayCard(const Ramp& face, const Ramp& rim) const;
    Canvas Signal() const;
    Canvas ShareIcon() const;
    Canvas StageIcon() const;
};

}  // namespace df::artgen

#pragma once

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// The arena banners of the level overlay: the warning as enemies show up and the all-clear
// when the last one is gone. Both are 9-slice ribbons; the words are the overlay's text.
class BannerPainter {
  public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 40;
    static constexpr int kInset = 14;

    void Paint(SheetBuilder& sheet) const;

  private:
    Canvas Warning() const;
    Canvas Clean() const;
};

}  // namespace df::artgen

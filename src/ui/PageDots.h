#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace df {

namespace ui {
class Button;
class Image;
}  // namespace ui

// The dots under a paged strip (level map, character cards): the current page's dot is larger
// and yellow, and the arrows turn off at the ends.
class PageDots {
  public:
    PageDots() = delete;

    static void Refresh(const std::vector<Ref<ui::Image>>& dots, int currentPage, int pages,
                        ui::Button* next, ui::Button* previous);
};

}  // namespace df

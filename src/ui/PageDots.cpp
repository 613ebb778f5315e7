/*
 * Restyles every page dot and switches the two arrows to match the current page, keeping no state
 * between calls.
 */
#include "ui/PageDots.h"

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace df {
namespace {
constexpr Color kDotColor{1, 1, 1, 0.5f};
constexpr Vector2 kDotSize{28, 28};
constexpr Vector2 kCurrentDotSize{38, 38};
}  // namespace

void PageDots::Refresh(const std::vector<Ref<ui::Image>>& dots, int currentPage, int pages,
                       ui::Button* next, ui::Button* previous) {
    for (size_t i = 0; i < dots.size(); ++i) {
        ui::Image* dot = dots[i].get();
        // An empty slot is skipped but still uses up its index, so later dots keep their page
        // numbers.
        if (!dot) {
            continue;
        }
        const bool current = static_cast<int>(i) == currentPage;
        dot->color = current ? Color::yellow() : kDotColor;
        if (auto* rect = dot->GetComponent<ui::RectTransform>()) {
            rect->SetSize(current ? kCurrentDotSize : kDotSize);
        }
    }
    if (next) {
        // With 3 pages this is on for pages 0 and 1 and off for 2. With one page or none, both
        // arrows are off at page 0.
        next->SetInteractable(currentPage < pages - 1);
    }
    if (previous) {
        previous->SetInteractable(currentPage > 0);
    }
}

}  // namespace df

#pragma once

#include "platform/ui/PointerEventData.h"

namespace df::ui {

// A component on a UI object that wants to know when a pointer went down and up on it.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace df::ui

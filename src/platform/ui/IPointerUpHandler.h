#pragma once

#include "platform/ui/PointerEventData.h"

namespace df::ui {

// A component on a UI object that wants to know when the pointer that went down on it went up,
// wherever it is now.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

}  // namespace df::ui

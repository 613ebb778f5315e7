#pragma once

#include "platform/ui/PointerEventData.h"

namespace df::ui {

// A component on a UI object that wants to know when a pointer came over it (a finger: when it
// touches down there).
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

}  // namespace df::ui

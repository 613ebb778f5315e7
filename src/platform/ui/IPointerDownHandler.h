#pragma once

#include "platform/ui/PointerEventData.h"

namespace df::ui {

// A component on a UI object that wants to know when a pointer went down on it (or on a child that
// does not take the press itself).
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

}  // namespace df::ui

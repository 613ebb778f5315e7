#pragma once

#include "platform/ui/PointerEventData.h"

namespace df::ui {

// A component on a UI object that wants to know when a pointer left it (a finger: also when it
// lifts).
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

}  // namespace df::ui

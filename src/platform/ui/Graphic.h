#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/RectPlacement.h"

namespace df::ui {

class UIDrawList;

// Something the UI draws in its object's rect: the base of Image and Text. Only graphics
// with raycastTarget set catch pointers.
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;

    // Adds its look, in `color` (its own colour with every tint and group alpha applied).
    virtual void Draw(UIDrawList& list, const RectPlacement& placement, Color color) const = 0;

    static void Reflect(Reflector<Graphic>& r);
};

}  // namespace df::ui

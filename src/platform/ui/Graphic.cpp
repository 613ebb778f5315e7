/*
 * Registers the fields shared by graphics, colour and raycastTarget, for reflection.
 */
#include "platform/ui/Graphic.h"

namespace df::ui {

void Graphic::Reflect(Reflector<Graphic>& r) {
    r.Field("color", &Graphic::color);
    r.Field("raycastTarget", &Graphic::raycastTarget);
}

DF_REGISTER_COMPONENT(Graphic);

}  // namespace df::ui

/*
 * Turns an object by a fixed step in each Update.
 */
#include "platforms/RotateAround.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace df {

void RotateAround::Reflect(Reflector<RotateAround>& r) {
    r.Field("rotateType", &RotateAround::rotateType);
    r.Field("speed", &RotateAround::speed);
}

void RotateAround::Update() {
    // Only rotateType sets the direction: a speed of -2 gives -2 for Clk and 2 for CClk.
    const float step = Mathf::Abs(speed) * (rotateType == Type::Clk ? -1.0f : 1.0f);
    transform()->Rotate({0, 0, step});
}

DF_REGISTER_COMPONENT(RotateAround);

}  // namespace df

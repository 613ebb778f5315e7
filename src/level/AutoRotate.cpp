/*
 * Spins its object in place: at speed 100, a 0.02 second frame adds 2 degrees.
 */
#include "level/AutoRotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace df {

void AutoRotate::Reflect(Reflector<AutoRotate>& r) {
    r.Field("speed", &AutoRotate::speed);
}

void AutoRotate::Update() {
    transform()->RotateAround(transform()->position(), {0, 0, 1}, speed * Time::deltaTime());
}

DF_REGISTER_COMPONENT(AutoRotate);

}  // namespace df

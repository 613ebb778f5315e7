/*
 * Turns an object about its own centre according to how its position changed since the previous
 * Update.
 */
#include "platforms/WheelRotation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace df {

void WheelRotation::Reflect(Reflector<WheelRotation>& r) {
    r.Field("speed", &WheelRotation::speed);
}

void WheelRotation::Start() {
    const Vector3 p = transform()->position();
    lastPos = {p.x, p.y};
}

void WheelRotation::Update() {
    const Vector3 p = transform()->position();
    float turn = 0;
    // Right or up is tested first, so moving right and down at once still turns clockwise, which
    // is a negative angle about z.
    if (p.x > lastPos.x || p.y > lastPos.y) {
        turn = -speed * Time::deltaTime();
    } else if (p.x < lastPos.x || p.y < lastPos.y) {
        turn = speed * Time::deltaTime();
    }
    if (turn != 0) {
        transform()->RotateAround(p, {0, 0, 1}, turn);
    }
    lastPos = {p.x, p.y};
}

DF_REGISTER_COMPONENT(WheelRotation);

}  // namespace df

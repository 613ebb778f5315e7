/*
 * Shifts a layer by a fixed share of the camera's travel. Start stores both starting positions,
 * and Update works from those instead of the last frame, so rounding errors do not build up.
 */
#include "player/FollowPlayerOffset.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace df {

namespace {
constexpr float kPercent = 0.01f;
}  // namespace

void FollowPlayerOffset::Reflect(Reflector<FollowPlayerOffset>& r) {
    r.Field("speed", &FollowPlayerOffset::speed);
}

void FollowPlayerOffset::Start() {
    const Camera* cam = Camera::main();
    // Without a camera the layer simply stays put.
    originalCamera = cam ? cam->transform()->position() : Vector3{};
    originalThis = transform()->position();
}

void FollowPlayerOffset::Update() {
    const Camera* cam = Camera::main();
    if (!cam) {
        return;
    }
    const Vector3 d = cam->transform()->position() - originalCamera;
    // With speed 5, a camera 20 units right of its start puts the layer 1 unit right.
    newPos = Vector3{originalThis.x + d.x * speed * kPercent,
                     originalThis.y + d.y * speed * kPercent, transform()->position().z};
    transform()->SetPosition(newPos);
}

DF_REGISTER_COMPONENT(FollowPlayerOffset);

}  // namespace df

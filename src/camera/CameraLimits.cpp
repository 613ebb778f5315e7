/*
 * Copies a map's four edges into the level camera once, in Awake, and does nothing if no camera
 * has registered by then.
 */
#include "camera/CameraLimits.h"

#include "camera/CameraFollow.h"

namespace df {

void CameraLimits::Reflect(Reflector<CameraLimits>& r) {
    r.Field("limitLeft", &CameraLimits::limitLeft);
    r.Field("limitRight", &CameraLimits::limitRight);
    r.Field("limitDown", &CameraLimits::limitDown);
    r.Field("limitUp", &CameraLimits::limitUp);
}

void CameraLimits::Awake() {
    CameraFollow* cam = CameraFollow::Instance.get();
    if (!cam) {
        return;
    }
    cam->limitLeft = limitLeft;
    cam->limitRight = limitRight;
    cam->limitDown = limitDown;
    cam->limitUp = limitUp;
    // Set directly too, so the limits hold even if the camera's Start has already copied its
    // fields.
    cam->_min = {limitLeft, limitDown};
    cam->_max = {limitRight, limitUp};
}

DF_REGISTER_COMPONENT(CameraLimits);

}  // namespace df

/*
 * Asks the level camera for a set zoom while the hero is in the trigger and cancels it when he
 * leaves, with isZooming limiting this to one request per visit.
 */
#include "camera/ZoomZone.h"

#include "camera/CameraFollow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"

namespace df {

namespace {
bool IsHero(Collider2D* other) {
    return other && other->gameObject()->GetComponent<Player>() != nullptr;
}

CameraFollow* LevelCamera() {
    if (CameraFollow::Instance) {
        return CameraFollow::Instance.get();
    }
    return Engine::Current().FindObjectOfType<CameraFollow>();
}
}  // namespace

void ZoomZone::Reflect(Reflector<ZoomZone>& r) {
    r.Field("orthographicSize", &ZoomZone::orthographicSize);
}

void ZoomZone::OnTriggerStay2D(Collider2D* other) {
    if (isZooming || !IsHero(other)) {
        return;
    }
    if (CameraFollow* cam = LevelCamera()) {
        cam->ZoomIn(orthographicSize);
        // Set only once a camera was found, so the next stay callback tries again otherwise.
        isZooming = true;
    }
}

void ZoomZone::OnTriggerExit2D(Collider2D* other) {
    if (!isZooming || !IsHero(other)) {
        return;
    }
    if (CameraFollow* cam = LevelCamera()) {
        cam->ZoomOut();
    }
    // Cleared even without a camera, so that the next visit can zoom.
    isZooming = false;
}

DF_REGISTER_COMPONENT(ZoomZone);

}  // namespace df

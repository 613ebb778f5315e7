/*
 * Keeps one shared list of enabled cameras and converts points between world, canvas and viewport
 * space. OnEnable adds a camera to the list, OnDisable or the destructor takes it out, and main()
 * searches the list afresh on each call. The conversions build a CameraView from the current
 * position and orthographicSize each time, so a change to either takes effect at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace df {

DF_REGISTER_COMPONENT(Camera);

namespace {
long g_cameraSequence = 0;

std::vector<Camera*>& Listed() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::Reflect(Reflector<Camera>& r) {
    r.Field("orthographicSize", &Camera::orthographicSize);
    r.Field("backgroundColor", &Camera::backgroundColor);
}

Camera::Camera() : sequence_(++g_cameraSequence) {}

Camera::~Camera() {
    Leave();
}

void Camera::OnEnable() {
    Join();
}

void Camera::OnDisable() {
    Leave();
}

void Camera::Join() {
    if (listed_) {
        return;
    }
    auto& list = Listed();
    // Inserting by sequence_ puts a re-enabled camera back in its creation place: with 1 and 3
    // listed, camera 2 lands between them.
    auto pos = std::upper_bound(
        list.begin(), list.end(), this,
        [](const Camera* a, const Camera* b) { return a->sequence_ < b->sequence_; });
    list.insert(pos, this);
    listed_ = true;
}

void Camera::Leave() {
    // The flag keeps erase from being given end(), and lets the destructor call this again after
    // OnDisable.
    if (!listed_) {
        return;
    }
    auto& list = Listed();
    list.erase(std::find(list.begin(), list.end(), this));
    listed_ = false;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Listed()) {
        GameObject* o = c->gameObject();
        if (!o || o->isDestroying()) {
            continue;
        }
        if (o->CompareTag(kMainCameraTag)) {
            return c;
        }
        if (!first) {
            first = c;
        }
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Listed();
}

float Camera::halfWidth() const {
    return orthographicSize * CameraView::kCanvasWidth / CameraView::kCanvasHeight;
}

CameraView Camera::view() const {
    const Vector3 p = transform()->position();
    return CameraView{{p.x, p.y}, orthographicSize};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 c = view().ToCanvas({world.x, world.y});
    return {c.x, c.y, world.z - transform()->position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 w = view().ToWorld({screen.x, screen.y});
    return {w.x, w.y, transform()->position().z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 s = WorldToScreenPoint(world);
    // Canvas y runs down, so it is flipped: row 0 gives 1 and row 720 gives 0; z stays a distance
    // in world units.
    return {s.x / CameraView::kCanvasWidth, 1 - s.y / CameraView::kCanvasHeight, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint({viewport.x * CameraView::kCanvasWidth,
                               (1 - viewport.y) * CameraView::kCanvasHeight, viewport.z});
}

}  // namespace df

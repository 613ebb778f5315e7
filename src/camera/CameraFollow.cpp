/*
 * Moves the level camera after the hero each frame. Update only measures how long the player has
 * been idle; DoFollowPlayer, run from LateUpdate or by an outside caller under manualControl, does
 * the rest. It pushes the focus box with the hero's bounds, adds a smoothed look-ahead sideways,
 * smooths the height, eases the zoom and clamps the view to _min and _max. Zones, shakes and level
 * pieces steer it through the zoom state, the limits and isFollowing.
 */
#include "camera/CameraFollow.h"

#include "camera/CameraFX.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

void CameraFollow::Reflect(Reflector<CameraFollow>& r) {
    r.Field("limitLeft", &CameraFollow::limitLeft);
    r.Field("limitRight", &CameraFollow::limitRight);
    r.Field("limitDown", &CameraFollow::limitDown);
    r.Field("limitUp", &CameraFollow::limitUp);
    r.Field("verticalOffset", &CameraFollow::verticalOffset);
    r.Field("lookAheadDstX", &CameraFollow::lookAheadDstX);
    r.Field("lookSmoothTimeX", &CameraFollow::lookSmoothTimeX);
    r.Field("verticalSmoothTime", &CameraFollow::verticalSmoothTime);
    r.Field("focusAreaSize", &CameraFollow::focusAreaSize);
    r.Field("allowAutoZoomIn", &CameraFollow::allowAutoZoomIn);
    r.Field("timeDelay", &CameraFollow::timeDelay);
    r.Field("speed", &CameraFollow::speed);
    r.Field("minPercent", &CameraFollow::minPercent);
    r.Field("zoomSpeed", &CameraFollow::zoomSpeed);
    r.Field("manualControl", &CameraFollow::manualControl);
    r.Operation("ZoomIn", &CameraFollow::ZoomIn);
    r.Operation("ZoomOut", &CameraFollow::ZoomOut);
    // After the hero and the enemies, before the platforms.
    r.LateUpdatePriority(100);
}

// Registered in Awake rather than Start because CameraLimits::Awake already needs Instance and
// gives up without it.
void CameraFollow::Awake() {
    Instance = this;
    current = this;
}

// May return nullptr: the session's hero comes first, then whatever a scene search finds.
Player* CameraFollow::Hero() const {
    if (GameManager::Instance && GameManager::Instance->Player) {
        return GameManager::Instance->Player.get();
    }
    return Engine::Current().FindObjectOfType<Player>();
}

namespace {
// Leaves `out` untouched when it returns false, so callers must check the result before using the
// rectangle.
bool HeroBounds(Player* hero, Rect& out) {
    if (!hero || !hero->controller || !hero->controller->boxcollider) {
        return false;
    }
    out = hero->controller->boxcollider->bounds();
    return true;
}
}  // namespace

void CameraFollow::Start() {
    camera = GetComponent<Camera>();
    if (camera) {
        maxSize = camera->orthographicSize;
        // A full size of 5 at 80 percent gives a zoomed-in size of 4.
        minSize = maxSize * minPercent / 100;
    }
    Rect bounds;
    if (HeroBounds(Hero(), bounds)) {
        focusArea = FocusArea(bounds, focusAreaSize);
        hasFocusArea_ = true;
    }
    // Overwrites whatever _min and _max held, so limits set before Start must also be written to
    // the limit fields.
    _min = {limitLeft, limitDown};
    _max = {limitRight, limitUp};
    isFollowing = true;
}

void CameraFollow::Update() {
    const bool playing =
        GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
    if (!playing) {
        return;
    }
    // Idle time stands still outside Playing, and any key or hero input sets it back to zero.
    timeCounting += Time::deltaTime();
    Player* hero = Hero();
    if (Input::anyKey() || (hero && hero->input != Vector2::zero())) {
        timeCounting = 0;
    }
}

void CameraFollow::LateUpdate() {
    if (!manualControl) {
        DoFollowPlayer();
    }
}

void CameraFollow::EarthQuakeShake(float duration, float shakeSpeed, float size) {
    CameraFX::EarthQuakeShake(duration, shakeSpeed, size);
}

float CameraFollow::CameraHalfWidth() const {
    Camera* cam = camera ? camera.get() : Camera::main();
    return cam ? cam->halfWidth() : 0;
}

void CameraFollow::ZoomIn(float size) {
    isZooming = true;
    ZoomSize = size;
}

void CameraFollow::ZoomOut() {
    isZooming = false;
}

void CameraFollow::DoFollowPlayer() {
    // Letting go stops the zoom as well as the movement, since both happen below.
    if (!isFollowing) {
        return;
    }
    Player* hero = Hero();
    Rect bounds;
    if (!HeroBounds(hero, bounds)) {
        return;
    }
    // Covers a hero who had no collider yet, or did not exist, when Start ran.
    if (!hasFocusArea_) {
        focusArea = FocusArea(bounds, focusAreaSize);
        hasFocusArea_ = true;
    }
    const float dt = Time::deltaTime();
    focusArea.Update(bounds);
    const Vector2 focus = focusArea.centre + Vector2(0, verticalOffset);

    // A target a quarter of the way to the full look-ahead: from 0 towards 4 it gives 1, so the
    // view drifts instead of rushing there.
    const auto ease = [this] {
        return currentLookAheadX + (lookAheadDirX * lookAheadDstX - currentLookAheadX) / 4;
    };
    // The box moved sideways, so its direction sets the look-ahead; the full distance is used only
    // while input points the same way. With the box at rest and the hero facing against the
    // current look-ahead, neither branch runs and the old target stands.
    if (focusArea.velocity.x != 0) {
        lookAheadDirX = Mathf::Sign(focusArea.velocity.x);
        const float inputX = hero->controller->playerInput.x;
        if (inputX != 0 && Mathf::Sign(inputX) == lookAheadDirX) {
            targetLookAheadX = lookAheadDirX * lookAheadDstX;
        } else {
            targetLookAheadX = ease();
        }
    } else if ((hero->isFacingRight && currentLookAheadX >= 0) ||
               (!hero->isFacingRight && currentLookAheadX < 0)) {
        targetLookAheadX = ease();
    }

    // A size asked for by ZoomIn wins over the idle zoom, and full size is the fallback. At speed
    // 10 and a 0.02 s frame, t is 0.2 zooming in on an idle hero and 0.6 going back.
    if (camera) {
        float goal = maxSize;
        float t = 3 * speed * dt;
        if (isZooming) {
            goal = ZoomSize;
            t = zoomSpeed * dt;
        } else if (timeCounting >= timeDelay && allowAutoZoomIn) {
            goal = minSize;
            t = speed * dt;
        }
        camera->orthographicSize = Mathf::Lerp(camera->orthographicSize, goal, t);
    }

    currentLookAheadX = Mathf::SmoothDamp(currentLookAheadX, targetLookAheadX, smoothLookVelocityX,
                                          lookSmoothTimeX, dt);
    float y = Mathf::SmoothDamp(transform()->position().y, focus.y, smoothVelocityY,
                                verticalSmoothTime, dt);
    float x = focus.x + currentLookAheadX;
    // Read after the zoom step so that the clamp uses this frame's size. With a lower limit of -3
    // and a size of 5, y cannot go below 2, which keeps the bottom of the view on the limit.
    const float halfWidth = CameraHalfWidth();
    const float size = camera ? camera->orthographicSize : 0;
    x = Mathf::Clamp(x, _min.x + halfWidth, _max.x - halfWidth);
    y = Mathf::Clamp(y, _min.y + size, _max.y - size);
    transform()->SetPosition({x, y, kCameraZ});
}

DF_REGISTER_COMPONENT(CameraFollow);

}  // namespace df

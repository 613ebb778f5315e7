#pragma once

#include "camera/FocusArea.h"
#include "common/IFollowCamera.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class Camera;
class Player;

// The level camera: follows the hero through a focus area with look-ahead, keeps inside the
// level limits and zooms in zoom zones or when the player is idle.
class CameraFollow : public Component, public IFollowCamera {
  public:
    static inline Ref<CameraFollow> Instance;
    static constexpr float kCameraZ = -10;

    // Tuning, from the camera template and the map.
    // The level's edges the view stays inside, in world units.
    float limitLeft = -6;
    float limitRight = 1000;
    float limitDown = -3;
    float limitUp = 1000;
    // Following.
    float verticalOffset = 0;      // units the view sits above the focus area
    float lookAheadDstX = 0;       // units it looks ahead of the hero's facing
    float lookSmoothTimeX = 0;     // seconds to settle the look-ahead
    float verticalSmoothTime = 0;  // and the height
    Vector2 focusAreaSize;         // units: the box the hero moves in before the view follows
    bool manualControl = false;    // something else moves it: it does not follow by itself
    // Zooming in on an idle hero.
    bool allowAutoZoomIn = false;
    float timeDelay = 3;    // seconds without input before it zooms in
    float speed = 10;       // the zoom-in rate; back to full size at three times it
    float minPercent = 80;  // the zoomed-in size, in percent of the full size
    float zoomSpeed = 1;    // the rate of a zoom asked by ZoomIn

    // Run-time state.
    Vector2 _min{-6, -3};
    Vector2 _max{1000, 1000};
    bool isFollowing = false;
    FocusArea focusArea;
    float currentLookAheadX = 0;
    float targetLookAheadX = 0;
    float lookAheadDirX = 0;
    float smoothLookVelocityX = 0;
    float smoothVelocityY = 0;
    float maxSize = 0;
    float minSize = 0;
    float timeCounting = 0;
    bool isZooming = false;
    float ZoomSize = 0;
    Ref<Camera> camera;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void DoFollowPlayer() override;
    void TakeManualControl() override { manualControl = true; }
    Vector2 LimitMin() const override { return _min; }
    Vector2 LimitMax() const override { return _max; }
    void EarthQuakeShake(float duration, float speed, float size) override;
    void SetFollowing(bool following) override { isFollowing = following; }
    void ZoomIn(float size);
    void ZoomOut();
    float CameraHalfWidth() const;

    static void Reflect(Reflector<CameraFollow>& r);

  private:
    Player* Hero() const;
    bool hasFocusArea_ = false;
};

}  // namespace df

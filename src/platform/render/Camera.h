#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/render/CameraView.h"

namespace df {

// An orthographic 2D camera: it looks down -z from its object's x-y position (its z and turn do
// not matter for drawing) and shows `orthographicSize` world units above and below its centre.
// Screen points are in canvas units: 1280x720, origin top-left, y down.
class Camera : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The first active camera tagged "MainCamera", else the first active camera; nullptr when
    // none is active.
    static Camera* main();
    // Active and enabled cameras, in creation order.
    static const std::vector<Camera*>& allCameras();

    // Half the visible width in world units: size x width / height.
    float halfWidth() const;
    float aspect() const { return CameraView::kCanvasWidth / CameraView::kCanvasHeight; }
    CameraView view() const;

    // z of a screen point is the distance in front of the camera (world z - camera z).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run 0..1 from the bottom-left.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    static void Reflect(Reflector<Camera>& r);

    Camera();
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Join();
    void Leave();
    long sequence_;
    bool listed_ = false;
};

}  // namespace df

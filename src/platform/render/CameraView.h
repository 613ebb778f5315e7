#pragma once

#include <algorithm>

#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"

namespace df {

// The orthographic mapping between world units (y up) and canvas units (1280x720, origin
// top-left, y down) for a camera at `center` showing `size` world units above and below it.
struct CameraView {
    static constexpr float kCanvasWidth = 1280;
    static constexpr float kCanvasHeight = 720;
    // A size of 0 (or less) would divide by zero; such a camera shows a tiny area instead.
    static constexpr float kMinSize = 1e-4f;

    Vector2 center;
    float size = 5;

    float canvasPerUnit() const { return kCanvasHeight / (2 * std::max(size, kMinSize)); }
    float halfWidth() const { return std::max(size, kMinSize) * kCanvasWidth / kCanvasHeight; }

    Vector2 ToCanvas(Vector2 world) const {
        const float k = canvasPerUnit();
        return {(world.x - center.x) * k + kCanvasWidth / 2,
                kCanvasHeight / 2 - (world.y - center.y) * k};
    }
    Vector2 ToWorld(Vector2 canvas) const {
        const float k = canvasPerUnit();
        return {(canvas.x - kCanvasWidth / 2) / k + center.x,
                (kCanvasHeight / 2 - canvas.y) / k + center.y};
    }
    // The visible world rectangle (minimum corner, size).
    Rect visibleWorld() const {
        const float hw = halfWidth();
        const float hh = std::max(size, kMinSize);
        return {center.x - hw, center.y - hh, 2 * hw, 2 * hh};
    }
};

}  // namespace df

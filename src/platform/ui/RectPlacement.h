#pragma once

#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {
class GameObject;
}

namespace df::ui {

class RectTransform;

// Where a UI rectangle lands on the canvas. Its own rect is kept relative to its pivot and
// unscaled; canvas = origin + scale * local. The whole UI is y-down like the canvas: anchor
// (0, 0) is a parent's top-left corner and a positive y offset moves down.
struct RectPlacement {
    Vector2 origin;       // the pivot, in canvas units
    Vector2 scale{1, 1};  // product of the local scales below the canvas
    Rect local;           // own rect, relative to the pivot, before scaling

    // The canvas itself: 1280 x 720 units from the top-left corner.
    static RectPlacement CanvasRoot();
    // An object's placement: below the topmost enabled canvas above it (or, with none, as if
    // its hierarchy root stood on a canvas).
    static RectPlacement Of(const GameObject& object);
    // The placement a child lays itself out in: its parent's, or the canvas.
    static RectPlacement OfParent(const GameObject& object);

    // A child inside this rect, laid out by its rect transform (stretched over this rect when
    // it has none) and scaled by its transform's local scale.
    RectPlacement Child(const RectTransform* rect, Vector3 localScale) const;

    Vector2 ToCanvas(Vector2 localPoint) const {
        return {origin.x + scale.x * localPoint.x, origin.y + scale.y * localPoint.y};
    }
    // The rect as drawn, corners ordered even under a negative scale.
    Rect canvasRect() const;
    // The pivot as a fraction of the drawn rect (0, 0 = its top-left).
    Vector2 pivotFraction() const;
};

}  // namespace df::ui

/*
 * Keeps a box that is pushed along by the bounds given to Update and reports each push as
 * velocity.
 */
#include "camera/FocusArea.h"

namespace df {

FocusArea::FocusArea(const Rect& b, Vector2 size) {
    left = b.center().x - size.x / 2;
    right = b.center().x + size.x / 2;
    // The box is centred on the bounds sideways but starts at their bottom edge.
    bottom = b.yMin();
    top = b.yMin() + size.y;
    velocity = Vector2::zero();
    centre = {(left + right) / 2, (top + bottom) / 2};
}

void FocusArea::Update(const Rect& b) {
    float shiftX = 0;
    // Bounds reaching 5.3 against a right edge of 5 shift the box by 0.3; velocity holds that
    // distance per call, not per second.
    if (b.xMin() < left) {
        shiftX = b.xMin() - left;
    } else if (b.xMax() > right) {
        shiftX = b.xMax() - right;
    }
    left += shiftX;
    right += shiftX;
    float shiftY = 0;
    if (b.yMin() < bottom) {
        shiftY = b.yMin() - bottom;
    } else if (b.yMax() > top) {
        shiftY = b.yMax() - top;
    }
    top += shiftY;
    bottom += shiftY;
    centre = {(left + right) / 2, (top + bottom) / 2};
    velocity = {shiftX, shiftY};
}

}  // namespace df

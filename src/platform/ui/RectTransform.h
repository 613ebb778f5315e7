#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/ui/RectPlacement.h"

namespace df::ui {

// A UI object's rectangle inside its parent's, beside the object's Transform: the parent comes
// from the Transform hierarchy and the local scale from the Transform's local scale (its
// position and rotation are not used). Everything is y-down, like the canvas: anchor (0, 0)
// is the parent's top-left corner, (1, 1) its bottom-right; a positive y offset moves down.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // From the pivot's point between the anchors to the pivot.
    Vector2 anchoredPosition;
    // Size beyond the anchors' span: the size itself when both anchors are one point.
    Vector2 sizeDelta{100, 100};

    RectPlacement placement() const { return RectPlacement::Of(*gameObject()); }
    // The rectangle in canvas units, as drawn and hit.
    Rect rect() const { return placement().canvasRect(); }
    // Width and height before scaling.
    Vector2 size() const { return placement().local.size(); }
    // Canvas corners: top-left, top-right, bottom-right, bottom-left.
    void GetWorldCorners(Vector2 (&corners)[4]) const;
    // The pivot in canvas units.
    Vector2 canvasPosition() const { return placement().origin; }
    // Moves the rect so that its pivot sits on a canvas point.
    void SetCanvasPosition(Vector2 canvasPoint);
    // Makes the unscaled size this, keeping the anchors.
    void SetSize(Vector2 size);

    static void Reflect(Reflector<RectTransform>& r);
};

}  // namespace df::ui

/*
 * Answers canvas-space questions about a UI rectangle by asking RectPlacement afresh, and moves or
 * resizes it by solving the layout backwards for anchoredPosition and sizeDelta.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace df::ui {

void RectTransform::GetWorldCorners(Vector2 (&corners)[4]) const {
    const RectPlacement p = placement();
    corners[0] = p.ToCanvas({p.local.xMin(), p.local.yMin()});
    corners[1] = p.ToCanvas({p.local.xMax(), p.local.yMin()});
    corners[2] = p.ToCanvas({p.local.xMax(), p.local.yMax()});
    corners[3] = p.ToCanvas({p.local.xMin(), p.local.yMax()});
}

void RectTransform::SetCanvasPosition(Vector2 canvasPoint) {
    const Vector2 scale = RectPlacement::OfParent(*gameObject()).scale;
    // The gap is in canvas units while anchoredPosition is in the parent's unscaled units, hence
    // the division below: under a parent scale of 2, a 30-unit move adds 15.
    const Vector2 delta = canvasPoint - placement().origin;
    // A parent scaled to nothing leaves no position to solve for on that axis.
    if (scale.x != 0) {
        anchoredPosition.x += delta.x / scale.x;
    }
    if (scale.y != 0) {
        anchoredPosition.y += delta.y / scale.y;
    }
}

void RectTransform::SetSize(Vector2 size) {
    const Rect parent = RectPlacement::OfParent(*gameObject()).local;
    // The anchors already span part of the parent. With a 400-wide parent, anchors at 0.25 and
    // 0.75 and a wanted width of 250, sizeDelta.x becomes 50.
    sizeDelta = {size.x - parent.width * (anchorMax.x - anchorMin.x),
                 size.y - parent.height * (anchorMax.y - anchorMin.y)};
}

void RectTransform::Reflect(Reflector<RectTransform>& r) {
    r.Field("anchorMin", &RectTransform::anchorMin);
    r.Field("anchorMax", &RectTransform::anchorMax);
    r.Field("pivot", &RectTransform::pivot);
    r.Field("anchoredPosition", &RectTransform::anchoredPosition);
    r.Field("sizeDelta", &RectTransform::sizeDelta);
}

DF_REGISTER_COMPONENT(RectTransform);

}  // namespace df::ui

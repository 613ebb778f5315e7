#include "platform/ui/RectPlacement.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace df::ui {
namespace {

// The object's ancestors and itself, the object first.
std::vector<const GameObject*> Chain(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(t->gameObject());
    }
    return chain;
}

// The index of the topmost object of the chain that carries an enabled canvas, or -1.
int TopCanvas(const std::vector<const GameObject*>& chain) {
    int top = -1;
    for (size_t i = 0; i < chain.size(); ++i) {
        const Canvas* c = chain[i]->GetComponent<Canvas>();
        if (c && c->enabled()) {
            top = static_cast<int>(i);
        }
    }
    return top;
}

// Lays out chain[from] down to chain[to] (from > to), starting on the canvas.
RectPlacement LayOut(const std::vector<const GameObject*>& chain, int from, int to) {
    RectPlacement p = RectPlacement::CanvasRoot();
    for (int i = from; i >= to; --i) {
        const GameObject* o = chain[static_cast<size_t>(i)];
        p = p.Child(o->GetComponent<RectTransform>(), o->transform().localScale());
    }
    return p;
}

}  // namespace

RectPlacement RectPlacement::CanvasRoot() {
    RectPlacement p;
    p.local = Rect(0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight);
    return p;
}

RectPlacement RectPlacement::Of(const GameObject& object) {
    const std::vector<const GameObject*> chain = Chain(object);
    const int top = TopCanvas(chain);
    const int from = top >= 0 ? top - 1 : static_cast<int>(chain.size()) - 1;
    return LayOut(chain, from, 0);
}

RectPlacement RectPlacement::OfParent(const GameObject& object) {
    const std::vector<const GameObject*> chain = Chain(object);
    const int top = TopCanvas(chain);
    if (top == 0) {
        return CanvasRoot();  // the canvas has no parent rect but the screen
    }
    const int from = top >= 0 ? top - 1 : static_cast<int>(chain.size()) - 1;
    return LayOut(chain, from, 1);
}

RectPlacement RectPlacement::Child(const RectTransform* rect, Vector3 localScale) const {
    // Without a rect transform an object covers its parent, which is what a plain grouping
    // object under a canvas means.
    const Vector2 anchorMin = rect ? rect->anchorMin : Vector2(0, 0);
    const Vector2 anchorMax = rect ? rect->anchorMax : Vector2(1, 1);
    const Vector2 pivot = rect ? rect->pivot : Vector2(0.5f, 0.5f);
    const Vector2 offset = rect ? rect->anchoredPosition : Vector2(0, 0);
    const Vector2 sizeDelta = rect ? rect->sizeDelta : Vector2(0, 0);

    const float w = local.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = local.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    // The anchored position is measured from the point between the anchors that the pivot
    // picks, so a stretched rect and a point-anchored one move the same way.
    const Vector2 reference{
        local.x + local.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
        local.y + local.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};

    RectPlacement child;
    child.origin = ToCanvas(reference + offset);
    child.scale = {scale.x * localScale.x, scale.y * localScale.y};
    child.local = Rect(-pivot.x * w, -pivot.y * h, w, h);
    return child;
}

Rect RectPlacement::canvasRect() const {
    const Vector2 a = ToCanvas(local.min());
    const Vector2 b = ToCanvas(local.max());
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return Rect(x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0);
}

Vector2 RectPlacement::pivotFraction() const {
    Vector2 f{local.width != 0 ? -local.x / local.width : 0.5f,
              local.height != 0 ? -local.y / local.height : 0.5f};
    // A mirrored rect has its pivot on the other side of what is drawn.
    if (scale.x < 0) {
        f.x = 1 - f.x;
    }
    if (scale.y < 0) {
        f.y = 1 - f.y;
    }
    return f;
}

}  // namespace df::ui

#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace df::ui {
namespace {
// The UI walks from its canvases, so it never has to search the scene for them.
std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

Canvas::~Canvas() {
    Unlist();
}

void Canvas::OnEnable() {
    if (std::find(List().begin(), List().end(), this) == List().end()) {
        List().push_back(this);
    }
}

void Canvas::OnDisable() {
    Unlist();
}

void Canvas::Unlist() {
    std::erase(List(), this);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        const Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (c && c->enabled()) {
            return false;
        }
    }
    return true;
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return List();
}

void Canvas::Reflect(Reflector<Canvas>& r) {
    r.Field("sortOrder", &Canvas::sortOrder);
}

DF_REGISTER_COMPONENT(Canvas);

}  // namespace df::ui

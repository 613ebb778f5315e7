/*
 * Rebuilds flat lists of nodes, graphics and buttons from the enabled canvases and answers hit
 * tests against them. Build sorts the root canvases and hands each to Visit, which recurses
 * through the active objects and appends in draw order. Graphics and buttons refer to their node
 * by index, so the three lists belong together and hold only until the next Build. They keep plain
 * pointers, so Build has to run again before use once a listed object or component is destroyed.
 */
#include "platform/ui/UITree.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace df::ui {
namespace {

// Sibling indices from the world root down: compares as hierarchy order.
std::vector<int> HierarchyPath(const GameObject* o) {
    std::vector<int> path;
    const Transform* t = &o->transform();
    for (; t->parent(); t = t->parent()) {
        path.push_back(t->GetSiblingIndex());
    }
    // The loop ends at the object without a parent, whose place among the roots only the engine
    // knows; without a current engine it counts as 0.
    path.push_back(Engine::HasCurrent() ? Engine::Current().RootIndex(t->gameObject()) : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void UITree::Build() {
    nodes_.clear();
    graphics_.clear();
    buttons_.clear();

    struct Root {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Root> roots;
    for (Canvas* c : Canvas::Enabled()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            roots.push_back(Root{c, HierarchyPath(c->gameObject())});
        }
    }
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) {
            return a.canvas->sortOrder < b.canvas->sortOrder;
        }
        // Equal sort orders fall back to an element by element compare: {0, 2} comes before {0, 2,
        // 1}, and that before {1}.
        return a.path < b.path;
    });
    for (const Root& r : roots) {
        Visit(r.canvas->gameObject(), RectPlacement::CanvasRoot(), Node{}, true);
    }
}

void UITree::Visit(GameObject* object, const RectPlacement& parent, const Node& inherited,
                   bool isCanvas) {
    if (!object->activeInHierarchy()) {
        return;
    }
    const RectTransform* rect = nullptr;
    Node node = inherited;
    node.object = object;
    // The slot this node will take when it is pushed below; nothing else may be added to nodes_ in
    // between, or the entries would point at the wrong node.
    const size_t index = nodes_.size();
    for (const auto& c : object->components()) {
        Component* comp = c.get();
        if (!rect) {
            if (auto* rt = dynamic_cast<const RectTransform*>(comp)) {
                rect = rt;
                continue;
            }
        }
        if (!comp->enabled()) {
            continue;
        }
        if (auto* g = dynamic_cast<Graphic*>(comp)) {
            graphics_.push_back(GraphicEntry{g, index});
        } else if (auto* b = dynamic_cast<Button*>(comp)) {
            buttons_.push_back(ButtonEntry{b, index});
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(comp)) {
            // Nested groups multiply, so 0.5 inside 0.5 gives 0.25. The node is stored after the
            // loop, so a group listed after a graphic still applies to it.
            node.alpha *= group->alpha;
            node.interactable = node.interactable && group->interactable;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        }
    }
    node.placement = isCanvas ? parent : parent.Child(rect, object->transform().localScale());
    nodes_.push_back(node);
    // Copy out before recursing: the vector may grow and move.
    const RectPlacement placement = node.placement;
    for (Transform* child : object->transform().children()) {
        Visit(child->gameObject(), placement, node, false);
    }
}

Graphic* UITree::Raycast(Vector2 point) const {
    // Walking the draw order backwards makes the first match the topmost one. The active state is
    // asked again because it may have changed since Build.
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        const Node& node = nodes_[it->node];
        Graphic* g = it->graphic;
        if (node.blocksRaycasts && g->raycastTarget && g->isActiveAndEnabled() &&
            node.placement.canvasRect().Contains(point)) {
            return g;
        }
    }
    return nullptr;
}

}  // namespace df::ui

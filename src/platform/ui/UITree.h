#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/RectPlacement.h"

namespace df {
class GameObject;
}

namespace df::ui {

class Button;
class Graphic;

// The laid-out UI of one moment: every active object under every root canvas in draw order
// (canvases by sort order, then hierarchy order; within one, parents before children, children
// in order), with what its canvas groups make of it.
class UITree {
  public:
    struct Node {
        GameObject* object = nullptr;
        RectPlacement placement;
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct GraphicEntry {
        Graphic* graphic = nullptr;
        size_t node = 0;
    };
    struct ButtonEntry {
        Button* button = nullptr;
        size_t node = 0;
    };

    void Build();
    const std::vector<Node>& nodes() const { return nodes_; }
    // Enabled graphics, in draw order.
    const std::vector<GraphicEntry>& graphics() const { return graphics_; }
    const std::vector<ButtonEntry>& buttons() const { return buttons_; }

    // The topmost raycast target under a canvas point, or nullptr. Groups that do not block
    // raycasts let the point through to whatever lies beneath.
    Graphic* Raycast(Vector2 point) const;

  private:
    void Visit(GameObject* object, const RectPlacement& parent, const Node& inherited,
               bool isCanvas);

    std::vector<Node> nodes_;
    std::vector<GraphicEntry> graphics_;
    std::vector<ButtonEntry> buttons_;
};

}  // namespace df::ui

#pragma once

#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UITree.h"

namespace df {
class GameObject;
}

namespace df::ui {

class Graphic;

// Lays out the canvases, routes this frame's pointer changes to the UI at the start of the
// frame and draws the UI in the render step, through the render system when there is one.
// It reads no clock, so it works the same at time scale 0. Add it after the input system
// (whose changes it routes) and after the render system (so it draws over the world).
//
// Routing, per pointer: a press goes to the first object from the hit upwards that takes
// presses; its release goes to that same object wherever the pointer is then; a click follows
// when the release lands where the press's object takes clicks. Hover enter and exit follow
// the mouse wherever it is and a finger while it touches.
class UISystem : public EngineSystem {
  public:
    UISystem() = default;
    // The current engine's, or nullptr.
    static UISystem* Get();

    void OnFrameStart() override;
    void OnRender() override;

    // The object of the topmost raycast target under a canvas point, or nullptr.
    GameObject* Raycast(Vector2 canvasPoint);
    // Lays out the UI as it is now and lists what OnRender would draw.
    const UIDrawList& BuildDrawList();
    // The layout as of the last routing or drawing.
    const UITree& tree() const { return tree_; }

  private:
    struct Track {
        int id = 0;
        Vector2 position;
        bool seen = false;  // the mouse has reported a position
        bool down = false;
        bool touched = false;                  // had a change this frame
        std::vector<Ref<GameObject>> hovered;  // the hit object and its ancestors
        Ref<GameObject> pressed;
        Vector2 pressPosition;
    };

    Track& TrackFor(int pointerId);
    void Route(const InputEvent& e);
    void Press(Track& t);
    void Release(Track& t);
    void Hover(Track& t, GameObject* hit);
    GameObject* Hit(Vector2 point);
    Color TintOf(const Graphic* g) const;

    UITree tree_;
    bool treeStale_ = true;
    std::vector<Track> tracks_;
    UIDrawList drawList_;
    std::vector<std::pair<const Graphic*, Color>> tints_;
    bool warnedOrder_ = false;
};

}  // namespace df::ui

#pragma once

#include <functional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/RenderSystem.h"

namespace df {

class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui

// Builds the service back ends' own screens (placeholder ads, leaderboards, achievements)
// out of the UI toolkit: a canvas over the whole game that survives scene switches and takes
// every tap, labels and buttons.
class ScreenBuilder {
  public:
    // A root canvas with a full-screen backdrop that catches every pointer.
    static GameObject* Panel(const std::string& name, int sortOrder, Color backdrop);
    // A label centred on a point of the canvas (0..1 of its size), `size` wide and high.
    static ui::Text* Label(GameObject* parent, const std::string& name, Vector2 anchor,
                           Vector2 size, const std::string& text, int fontSize, Color color,
                           TextAlign align = TextAlign::MiddleCenter);
    // A button with a caption; its pivot sits on `anchor` plus `offset`.
    static ui::Button* Button(GameObject* parent, const std::string& name, Vector2 anchor,
                              Vector2 offset, Vector2 size, const std::string& caption,
                              std::function<void()> onClick);
};

}  // namespace df

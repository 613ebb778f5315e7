#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/render/RenderSystem.h"
#include "platform/ui/UIDrawCommand.h"

namespace df::ui {

// A frame's UI draw calls in order (later ones on top), kept apart from the renderer so the UI
// can be laid out and checked without one.
class UIDrawList {
  public:
    void Clear();
    void AddSprite(const Sprite& sprite, const Rect& rect, Color color, bool flipX, bool nineSlice);
    void AddRect(const Rect& rect, Color color);
    void AddTriangles(const Texture* texture, std::span<const Vertex> vertices);
    void AddText(const std::string& text, const Rect& rect, int fontSize, Color color,
                 TextAlign align, bool bold);

    const std::vector<UIDrawCommand>& commands() const { return commands_; }
    std::span<const Vertex> Vertices(const UIDrawCommand& command) const;

    void Submit(RenderSystem& renderer) const;

  private:
    std::vector<UIDrawCommand> commands_;
    std::vector<Vertex> vertices_;
    mutable std::vector<Vertex> scratch_;  // the renderer takes whole vectors
};

}  // namespace df::ui

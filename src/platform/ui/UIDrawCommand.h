#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/render/RenderSystem.h"

namespace df {
struct Sprite;
class Texture;
}  // namespace df

namespace df::ui {

// One screen-space draw call of the UI, in canvas units.
struct UIDrawCommand {
    enum class Kind { Sprite, Rect, Triangles, Text };

    Kind kind = Kind::Rect;
    Rect rect;
    Color color;
    // Sprite
    const Sprite* sprite = nullptr;
    bool flipX = false;
    bool nineSlice = false;
    // Triangles: a range of the draw list's vertices, three per triangle; null texture = flat.
    const Texture* texture = nullptr;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    // Text: points into the Text component, valid until its text next changes.
    const std::string* text = nullptr;
    int fontSize = 0;
    TextAlign align = TextAlign::UpperLeft;
    bool bold = false;
};

}  // namespace df::ui

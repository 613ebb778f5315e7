/*
 * Records drawing calls as plain commands and replays them to a renderer in the order they were
 * added. The vertices of all triangle commands share one array, and a command keeps just its
 * offset and count. Sprites, textures and strings are held as pointers to the caller's objects,
 * which must therefore stay alive until the last Submit of these commands.
 */
#include "platform/ui/UIDrawList.h"

namespace df::ui {

void UIDrawList::Clear() {
    commands_.clear();
    vertices_.clear();
}

void UIDrawList::AddSprite(const Sprite& sprite, const Rect& rect, Color color, bool flipX,
                           bool nineSlice) {
    UIDrawCommand c;
    c.kind = UIDrawCommand::Kind::Sprite;
    c.rect = rect;
    c.color = color;
    c.sprite = &sprite;
    c.flipX = flipX;
    c.nineSlice = nineSlice;
    commands_.push_back(c);
}

void UIDrawList::AddRect(const Rect& rect, Color color) {
    UIDrawCommand c;
    c.kind = UIDrawCommand::Kind::Rect;
    c.rect = rect;
    c.color = color;
    commands_.push_back(c);
}

void UIDrawList::AddTriangles(const Texture* texture, std::span<const Vertex> vertices) {
    UIDrawCommand c;
    c.kind = UIDrawCommand::Kind::Triangles;
    c.texture = texture;
    // Taken before the insert, so it is where this batch begins: after batches of 6 and 3 vertices
    // the next starts at 9. An index stays right when the vector reallocates, where a pointer
    // would not.
    c.firstVertex = vertices_.size();
    c.vertexCount = vertices.size();
    // front() is undefined on an empty span. Submit does not pass this colour on; the vertices
    // carry their own.
    if (!vertices.empty()) {
        c.color = vertices.front().color;
    }
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    commands_.push_back(c);
}

void UIDrawList::AddText(const std::string& text, const Rect& rect, int fontSize, Color color,
                         TextAlign align, bool bold) {
    UIDrawCommand c;
    c.kind = UIDrawCommand::Kind::Text;
    c.rect = rect;
    c.color = color;
    c.text = &text;
    c.fontSize = fontSize;
    c.align = align;
    c.bold = bold;
    commands_.push_back(c);
}

std::span<const Vertex> UIDrawList::Vertices(const UIDrawCommand& command) const {
    // Other kinds of command, and ranges past the stored vertices, such as a command copied before
    // Clear, give an empty span. A returned span is good only until the vertex array next changes.
    if (command.kind != UIDrawCommand::Kind::Triangles ||
        command.firstVertex + command.vertexCount > vertices_.size()) {
        return {};
    }
    return std::span<const Vertex>(vertices_).subspan(command.firstVertex, command.vertexCount);
}

void UIDrawList::Submit(RenderSystem& renderer) const {
    for (const UIDrawCommand& c : commands_) {
        switch (c.kind) {
            case UIDrawCommand::Kind::Sprite:
                renderer.DrawSprite(*c.sprite, c.rect, c.color, c.flipX, c.nineSlice);
                break;
            case UIDrawCommand::Kind::Rect:
                renderer.DrawRect(c.rect, c.color);
                break;
            case UIDrawCommand::Kind::Triangles: {
                const std::span<const Vertex> v = Vertices(c);
                // assign reuses the capacity left by earlier batches, so repeated submits seldom
                // allocate.
                scratch_.assign(v.begin(), v.end());
                renderer.DrawTriangles(c.texture, scratch_);
                break;
            }
            case UIDrawCommand::Kind::Text:
                renderer.DrawText(*c.text, c.rect, c.fontSize, c.color, c.align, c.bold);
                break;
        }
    }
}

}  // namespace df::ui

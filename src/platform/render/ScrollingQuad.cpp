/*
 * Draws one sprite frame repeated across a quad by building a mesh: the frame is a rect within its
 * texture, so each repeat needs its own texture coordinates. Draw takes the quad's size from
 * drawnSize, has Cut split each axis where the picture wraps, and sends a small quad for each
 * pairing of an x piece with a y piece, all in a single mesh. Enabling and disabling the component
 * show and hide it.
 */
#include "platform/render/ScrollingQuad.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/WorldPainter.h"

namespace df {

DF_REGISTER_COMPONENT(ScrollingQuad);

namespace {
// One axis cut where the texture wraps: each piece spans [a, b] of the quad (0..1) and shows
// [ta, tb] of one repeat (0..1).
struct Piece {
    float a, b, ta, tb;
};

// Walks the unit repeats that start..end crosses and keeps the overlap with each. An offset of
// 0.25 with 2 repeats runs from 0.25 to 2.25 and gives three pieces: quad 0..0.375 showing
// 0.25..1, quad 0.375..0.875 showing 0..1, and quad 0.875..1 showing 0..0.25.
std::vector<Piece> Cut(float offset, float repeats) {
    std::vector<Piece> out;
    // The lower bound keeps the divisions by repeats finite when tiling is zero or negative.
    repeats = std::clamp(repeats, 1e-3f, static_cast<float>(ScrollingQuad::kMaxRepeats));
    // Subtracting the floor wraps negative offsets too: -0.25 becomes 0.75.
    const float start = offset - std::floor(offset);
    const float end = start + repeats;
    for (float k = 0; k < end; k += 1) {
        const float lo = std::max(start, k);
        const float hi = std::min(end, k + 1);
        if (hi - lo > 1e-6f) {
            out.push_back({(lo - start) / repeats, (hi - start) / repeats, lo - k, hi - k});
        }
    }
    return out;
}
}  // namespace

void ScrollingQuad::Reflect(Reflector<ScrollingQuad>& r) {
    r.Field("sprite", &ScrollingQuad::sprite);
    r.Field("size", &ScrollingQuad::size);
    r.Field("tiling", &ScrollingQuad::tiling);
    r.Field("textureOffset", &ScrollingQuad::textureOffset);
    r.Field("color", &ScrollingQuad::color);
    r.Field("sortingLayerName", &ScrollingQuad::sortingLayerName);
    r.Field("sortingOrder", &ScrollingQuad::sortingOrder);
}

Vector2 ScrollingQuad::drawnSize() const {
    // Both sides must be positive for size to count; with {4, 0} the 4 is ignored too and the
    // sprite's own size is used.
    if (size.x > 0 && size.y > 0) {
        return size;
    }
    return sprite.sprite ? sprite.sprite->worldSize() : Vector2{};
}

void ScrollingQuad::OnEnable() {
    Show();
}

void ScrollingQuad::OnDisable() {
    Hide();
}

SortKey ScrollingQuad::sortKey() const {
    return {SortingLayer::IndexOf(sortingLayerName), sortingOrder, transform()->position().z,
            drawSequence()};
}

void ScrollingQuad::Draw(WorldPainter& painter) {
    // Reset before the early return, so a call that draws nothing reports zero pieces.
    lastPieces_ = 0;
    const Sprite* s = sprite.sprite;
    const Vector2 world = drawnSize();
    if (!s || !s->texture || world.x <= 0 || world.y <= 0) {
        return;
    }
    const float tw = static_cast<float>(s->texture->width());
    const float th = static_cast<float>(s->texture->height());
    const Matrix4x4& m = transform()->localToWorldMatrix();
    vertices_.clear();
    indices_.clear();
    const std::vector<Piece> xs = Cut(textureOffset.x, tiling.x);
    const std::vector<Piece> ys = Cut(textureOffset.y, tiling.y);
    for (const Piece& py : ys) {
        for (const Piece& px : xs) {
            // Quad space: x from the left, y from the bottom; texture v runs up from the
            // frame's bottom row.
            const float lx0 = (px.a - 0.5f) * world.x;
            const float lx1 = (px.b - 0.5f) * world.x;
            const float ly0 = (py.a - 0.5f) * world.y;
            const float ly1 = (py.b - 0.5f) * world.y;
            const float u0 =
                (static_cast<float>(s->rect.x) + px.ta * static_cast<float>(s->rect.w)) / tw;
            const float u1 =
                (static_cast<float>(s->rect.x) + px.tb * static_cast<float>(s->rect.w)) / tw;
            // Pieces rise from the bottom while rect.y counts down the texture, hence 1 - ta: a ta
            // of 0 lands on rect.y + rect.h, the frame's lower edge.
            const float vBottom =
                (static_cast<float>(s->rect.y) + (1 - py.ta) * static_cast<float>(s->rect.h)) / th;
            const float vTop =
                (static_cast<float>(s->rect.y) + (1 - py.tb) * static_cast<float>(s->rect.h)) / th;
            const int base = static_cast<int>(vertices_.size());
            const Vector3 tl = m.MultiplyPoint({lx0, ly1, 0});
            const Vector3 tr = m.MultiplyPoint({lx1, ly1, 0});
            const Vector3 br = m.MultiplyPoint({lx1, ly0, 0});
            const Vector3 bl = m.MultiplyPoint({lx0, ly0, 0});
            vertices_.push_back({{tl.x, tl.y}, {u0, vTop}, color});
            vertices_.push_back({{tr.x, tr.y}, {u1, vTop}, color});
            vertices_.push_back({{br.x, br.y}, {u1, vBottom}, color});
            vertices_.push_back({{bl.x, bl.y}, {u0, vBottom}, color});
            for (int i : {0, 1, 2, 0, 2, 3}) {
                indices_.push_back(base + i);
            }
            ++lastPieces_;
        }
    }
    painter.DrawMesh(s->texture.get(), vertices_, indices_);
}

}  // namespace df

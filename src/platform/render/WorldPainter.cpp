/*
 * Turns world-space sprites and meshes into canvas-space drawing calls. DrawSprite picks between a
 * plain copy for upright sprites and a textured quad for turned ones, and skips what falls outside
 * the canvas. DrawMesh and DrawTiles share Draw, which converts the vertices in a buffer borrowed
 * from the canvas and differs for the two only in rounding and the white flag. Meshes are not
 * culled here, so their callers must do that.
 */
#include "platform/render/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/detail/SdlCanvas.h"

namespace df {
namespace {
// Anything wholly outside the canvas (plus this margin) is skipped.
constexpr float kCullMargin = 2;

// Takes the box in canvas pixels, with (x0, y0) as its smaller corner. For a turned quad that is
// the box around it, so a quad just past a canvas corner may still be drawn.
bool OffCanvas(float x0, float y0, float x1, float y1) {
    return x1 < -kCullMargin || y1 < -kCullMargin || x0 > CameraView::kCanvasWidth + kCullMargin ||
           y0 > CameraView::kCanvasHeight + kCullMargin;
}
}  // namespace

// The view is copied, so later changes to the caller's view do not reach this painter; the canvas
// is only referenced and must outlive it.
WorldPainter::WorldPainter(detail::SdlCanvas& canvas, const CameraView& view)
    : canvas_(canvas), view_(view) {}

void WorldPainter::DrawSprite(const Sprite& sprite, const Matrix4x4& world, Color color, bool flipX,
                              bool flipY, bool white) {
    if (!sprite.texture || sprite.rect.w <= 0 || sprite.rect.h <= 0 || sprite.pixelsPerUnit <= 0) {
        return;
    }
    const Vector2 size = sprite.worldSize();
    // Edges are measured from the pivot: a 2x1 sprite with its pivot at (0.5, 0) spans x -1 to 1
    // and y 0 to 1.
    const float x0 = -sprite.pivot.x * size.x;
    const float x1 = x0 + size.x;
    const float y0 = -sprite.pivot.y * size.y;
    const float y1 = y0 + size.y;
    // Flips mirror the quad about the pivot, like a negative scale.
    const float sx = flipX ? -1.0f : 1.0f;
    const float sy = flipY ? -1.0f : 1.0f;
    const auto& m = world.m;
    const bool axisAligned = m[0][1] == 0 && m[1][0] == 0;
    if (axisAligned) {
        // The common case: a blit, which SDL's software renderer does fastest.
        const float ax = m[0][0] * sx;
        const float ay = m[1][1] * sy;
        if (ax == 0 || ay == 0) {
            return;  // a zero scale leaves nothing to see
        }
        const Vector2 a = view_.ToCanvas({m[0][3] + ax * x0, m[1][3] + ay * y0});
        const Vector2 b = view_.ToCanvas({m[0][3] + ax * x1, m[1][3] + ay * y1});
        // Mirroring swaps the two corners, so they are sorted to keep the width and height
        // positive. The mirroring itself travels on as the signs of ax and ay.
        const float left = std::min(a.x, b.x);
        const float right = std::max(a.x, b.x);
        const float top = std::min(a.y, b.y);
        const float bottom = std::max(a.y, b.y);
        if (OffCanvas(left, top, right, bottom)) {
            return;
        }
        const SDL_FRect dst{left, top, right - left, bottom - top};
        canvas_.Copy(*sprite.texture, sprite.rect, dst, color, ax < 0, ay < 0, white);
        return;
    }
    // Turned sprites: a textured quad through the full matrix.
    const float tw = static_cast<float>(sprite.texture->width());
    const float th = static_cast<float>(sprite.texture->height());
    const float u0 = static_cast<float>(sprite.rect.x) / tw;
    const float u1 = static_cast<float>(sprite.rect.x + sprite.rect.w) / tw;
    const float v0 = static_cast<float>(sprite.rect.y) / th;  // top of the frame
    const float v1 = static_cast<float>(sprite.rect.y + sprite.rect.h) / th;
    // Corners run top-left, top-right, bottom-right, bottom-left. The upper edge y1 goes with v0,
    // because world y runs up while texture rows run down.
    const float lx[4] = {x0, x1, x1, x0};
    const float ly[4] = {y1, y1, y0, y0};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    const SDL_Color c = detail::SdlCanvas::ToSdl(color);
    SDL_Vertex v[4];
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        // Flips move the corners but leave the texture coordinates alone, which is what mirrors
        // the picture.
        const Vector3 w = world.MultiplyPoint({sx * lx[i], sy * ly[i], 0});
        const Vector2 p = view_.ToCanvas({w.x, w.y});
        v[i].position = {p.x, p.y};
        v[i].color = c;
        v[i].tex_coord = {us[i], vs[i]};
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (OffCanvas(minX, minY, maxX, maxY)) {
        return;
    }
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    canvas_.Geometry(sprite.texture.get(), v, 4, kQuad, 6, white);
}

void WorldPainter::DrawMesh(const Texture* texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices, bool white) {
    Draw(texture, vertices, indices, white, false);
}

void WorldPainter::DrawTiles(const Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) {
    Draw(texture, vertices, indices, false, true);
}

// The indices are passed on unchecked, so each must be below the number of vertices.
void WorldPainter::Draw(const Texture* texture, const std::vector<Vertex>& vertices,
                        const std::vector<int>& indices, bool white, bool snap) {
    if (vertices.empty() || indices.empty()) {
        return;
    }
    // The buffer is reused to save an allocation per mesh, so its contents last only until the
    // next call.
    std::vector<SDL_Vertex>& out = canvas_.scratch();
    out.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vector2 p = view_.ToCanvas(vertices[i].position);
        // Corners that nearly coincide end on the same pixel: an edge at 100.4 for one tile and
        // 100.4001 for its neighbour becomes 100 for both.
        if (snap) {
            p = {std::round(p.x), std::round(p.y)};
        }
        out[i].position = {p.x, p.y};
        out[i].color = detail::SdlCanvas::ToSdl(vertices[i].color);
        out[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    canvas_.Geometry(texture, out.data(), static_cast<int>(out.size()), indices.data(),
                     static_cast<int>(indices.size()), white);
}

}  // namespace df

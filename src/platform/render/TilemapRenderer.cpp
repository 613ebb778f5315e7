/*
 * Keeps a grid of sprites and draws the part of it that the camera can see. The grid is filled
 * from the reflected scene fields when the component wakes, or by code calling SetGrid and then
 * SetTile. SetTile also records how far sprites reach beyond their cells, and Draw widens its
 * culling range by that amount. Draw collects quads in two shared buffers, which Flush hands to
 * the painter and empties at each change of texture and once more at the end.
 */
#include "platform/render/TilemapRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/WorldPainter.h"

namespace df {

DF_REGISTER_COMPONENT(TilemapRenderer);

void TilemapRenderer::Reflect(Reflector<TilemapRenderer>& r) {
    r.Field("color", &TilemapRenderer::color);
    r.Field("sortingLayerName", &TilemapRenderer::sortingLayerName);
    r.Field("sortingOrder", &TilemapRenderer::sortingOrder);
    r.Field("cellSize", &TilemapRenderer::cellSize);
    r.Field("palette", &TilemapRenderer::palette);
    r.Field("columns", &TilemapRenderer::columns);
    r.Field("cells", &TilemapRenderer::cells);
}

// Negative sizes become 0, which Draw treats as nothing to show. The culling margin falls back to
// one cell because the tiles that widened it are gone.
void TilemapRenderer::SetGrid(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    tiles_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), TileCell{});
    largestTile_ = {1, 1};
}

// A cell without a sprite empties the place. The tile keeps a plain pointer, so the sprite must
// outlive its stay in the grid.
void TilemapRenderer::SetTile(int x, int y, const TileCell& cell) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    tiles_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = cell;
    // The margin is measured with the cellSize of this moment, so set cellSize before placing
    // tiles. It only grows until the next SetGrid: a 1x2 unit sprite on 1x1 cells makes it (1, 2),
    // and replacing that sprite with a smaller one just leaves Draw visiting a few more cells.
    if (cell.sprite && cellSize.x > 0 && cellSize.y > 0) {
        const Vector2 s = cell.sprite->worldSize();
        largestTile_.x = std::max(largestTile_.x, s.x / cellSize.x);
        largestTile_.y = std::max(largestTile_.y, s.y / cellSize.y);
    }
}

TileCell TilemapRenderer::GetTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    return tiles_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

int TilemapRenderer::tileCount() const {
    return static_cast<int>(
        std::count_if(tiles_.begin(), tiles_.end(), [](const TileCell& c) { return c.sprite; }));
}

// With no cells listed this succeeds and leaves the grid alone, so a grid built in code survives
// Awake. A wrong row length fails before the grid is touched, whereas a bad tile number only
// leaves its own cell empty and the rest are still placed.
bool TilemapRenderer::ApplyCells() {
    if (cells.empty()) {
        return true;
    }
    const std::string who = "tile map \"" + (gameObject() ? gameObject()->name() : "") + "\"";
    // The test for columns comes first, as it guards the remainder against a division by zero.
    if (columns <= 0 || cells.size() % static_cast<size_t>(columns) != 0) {
        Log::Error(who + ": " + std::to_string(cells.size()) + " cells do not fill rows of " +
                   std::to_string(columns) + " columns");
        return false;
    }
    const int rows = static_cast<int>(cells.size()) / columns;
    SetGrid(columns, rows);
    bool ok = true;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const int v = cells[static_cast<size_t>(row * columns + col)];
            if (v == 0) {
                continue;
            }
            if (v < 0 || v > static_cast<int>(palette.size())) {
                Log::Error(who + ": cell " + std::to_string(row * columns + col) + " names tile " +
                           std::to_string(v) + " of a palette of " +
                           std::to_string(palette.size()));
                ok = false;
                continue;
            }
            // Turns the top-first rows of the scene file into the bottom-first rows of the grid.
            // With 3 columns and 6 cells there are 2 rows: cell 0 goes to (0, 1) and cell 5 to (2,
            // 0).
            SetTile(col, rows - 1 - row, TileCell{palette[static_cast<size_t>(v - 1)].sprite});
        }
    }
    return ok;
}

void TilemapRenderer::Awake() {
    ApplyCells();
}

void TilemapRenderer::OnEnable() {
    Show();
}

void TilemapRenderer::OnDisable() {
    Hide();
}

SortKey TilemapRenderer::sortKey() const {
    return {SortingLayer::IndexOf(sortingLayerName), sortingOrder, transform()->position().z,
            drawSequence()};
}

// An empty buffer sends nothing, which covers the first call from Draw, when there is no batch
// yet. Clearing keeps the vectors' memory for the next batch.
void TilemapRenderer::Flush(WorldPainter& painter, const Texture* texture) {
    if (!vertices_.empty()) {
        painter.DrawTiles(texture, vertices_, indices_);
    }
    vertices_.clear();
    indices_.clear();
}

void TilemapRenderer::Draw(WorldPainter& painter) {
    lastDrawn_ = 0;
    if (width_ == 0 || height_ == 0 || cellSize.x <= 0 || cellSize.y <= 0) {
        return;
    }
    const Matrix4x4& world = transform()->localToWorldMatrix();
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    // The view's corners in the grid's space bound the cells that can show.
    const Rect view = painter.view().visibleWorld();
    // All four corners are needed because a turned map sees the view as a turned rectangle; the
    // box around them may take in some hidden cells but misses no visible one.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const Vector2 corners[4] = {
        view.min(), {view.xMax(), view.y}, view.max(), {view.x, view.yMax()}};
    for (const Vector2& c : corners) {
        const Vector3 l = toLocal.MultiplyPoint({c.x, c.y, 0});
        minX = std::min(minX, l.x);
        maxX = std::max(maxX, l.x);
        minY = std::min(minY, l.y);
        maxY = std::max(maxY, l.y);
    }
    // Only the low side gets the margin, since tiles stick out to the right and upwards. With minX
    // 5.5, cells 1 wide and a largest tile of 2, the loop starts at column 3, so the tile in
    // column 4, which reaches to 6, is still drawn.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX / cellSize.x - largestTile_.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY / cellSize.y - largestTile_.y)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(maxX / cellSize.x)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(maxY / cellSize.y)));

    const Texture* batch = nullptr;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const TileCell& cell = tiles_[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                          static_cast<size_t>(x)];
            const Sprite* s = cell.sprite;
            if (!s || !s->texture) {
                continue;
            }
            // A batch is a run of neighbouring tiles with one texture, not all tiles of that
            // texture. This keeps the drawing order, left to right and bottom row first, where
            // large tiles overlap.
            if (s->texture.get() != batch) {
                Flush(painter, batch);
                batch = s->texture.get();
            }
            const float tw = static_cast<float>(s->texture->width());
            const float th = static_cast<float>(s->texture->height());
            const Vector2 size = s->worldSize();
            const float lx = static_cast<float>(x) * cellSize.x;
            const float ly = static_cast<float>(y) * cellSize.y;
            // Display corners top-left, top-right, bottom-right, bottom-left, as (x, y-down)
            // fractions of the tile.
            const float cx[4] = {0, 1, 1, 0};
            const float cy[4] = {0, 0, 1, 1};
            const int base = static_cast<int>(vertices_.size());
            // Each display corner is traced back to its place in the sprite, so the flips are
            // undone in reverse: vertical and horizontal first, the diagonal swap last. With flipX
            // and flipDiagonal the top-left corner (0, 0) becomes (1, 0), then (0, 1), the
            // sprite's bottom-left.
            for (int i = 0; i < 4; ++i) {
                float u = cx[i];
                float v = cy[i];
                if (cell.flipY) {
                    v = 1 - v;
                }
                if (cell.flipX) {
                    u = 1 - u;
                }
                if (cell.flipDiagonal) {
                    std::swap(u, v);
                }
                const Vector3 p =
                    world.MultiplyPoint({lx + cx[i] * size.x, ly + (1 - cy[i]) * size.y, 0});
                vertices_.push_back(Vertex{
                    {p.x, p.y},
                    {(static_cast<float>(s->rect.x) + u * static_cast<float>(s->rect.w)) / tw,
                     (static_cast<float>(s->rect.y) + v * static_cast<float>(s->rect.h)) / th},
                    color});
            }
            if (cell.flipDiagonal) {
                // SDL's software renderer turns rectangle-shaped quads into blits, which cannot
                // swap axes; a centre vertex keeps this tile on the triangle path.
                const Vertex& a = vertices_[static_cast<size_t>(base)];
                const Vertex& c = vertices_[static_cast<size_t>(base + 2)];
                vertices_.push_back(
                    Vertex{(a.position + c.position) * 0.5f, (a.uv + c.uv) * 0.5f, color});
                // Four triangles fan out from the centre, vertex 4, one to each side of the tile.
                for (int i : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) {
                    indices_.push_back(base + i);
                }
            } else {
                for (int i : {0, 1, 2, 0, 2, 3}) {
                    indices_.push_back(base + i);
                }
            }
            ++lastDrawn_;
        }
    }
    Flush(painter, batch);
}

}  // namespace df

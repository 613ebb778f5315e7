#pragma once

#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRef.h"

namespace df {

// One cell of a tile map. The flips are Tiled's: the diagonal one (an x/y swap) first, then the
// horizontal and the vertical.
struct TileCell {
    const Sprite* sprite = nullptr;
    bool flipX = false;
    bool flipY = false;
    bool flipDiagonal = false;
};

// A grid of tiles drawn in one batch per texture, culled to the camera's view. Cell (0, 0) is the
// bottom-left one, its lower-left corner at the object's origin; x runs right and y up in
// steps of `cellSize`. A tile shows its sprite at the sprite's own size from the cell's
// lower-left corner, so larger tiles stick out upwards and to the right, as in Tiled.
class TilemapRenderer : public Component, public Drawable {
  public:
    Color color;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Vector2 cellSize{1, 1};
    // The scene-file form, read into the grid when the component wakes: `columns` cells per
    // row, `cells` row by row from the TOP row (as Tiled writes them), 0 for an empty cell and
    // n for palette[n - 1].
    std::vector<SpriteRef> palette;
    int columns = 0;
    std::vector<int> cells;

    // Clears the grid to this size.
    void SetGrid(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Out-of-range cells are ignored (set) or empty (get).
    void SetTile(int x, int y, const TileCell& cell);
    TileCell GetTile(int x, int y) const;
    int tileCount() const;
    // Builds the grid from palette / columns / cells; false (and a log line) when they disagree.
    bool ApplyCells();

    // The quads the last Draw sent, for tests of the culling.
    int lastDrawnTiles() const { return lastDrawn_; }

    static void Reflect(Reflector<TilemapRenderer>& r);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    SortKey sortKey() const override;
    void Draw(WorldPainter& painter) override;

  private:
    void Flush(WorldPainter& painter, const Texture* texture);

    int width_ = 0;
    int height_ = 0;
    std::vector<TileCell> tiles_;  // row by row from the bottom
    Vector2 largestTile_{1, 1};    // in cells, for the culling margin
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int lastDrawn_ = 0;
};

}  // namespace df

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

// A textured quad centred on its object whose texture repeats `tiling` times across it and is
// shifted by `textureOffset` (in repeats, wrapping), for parallax backdrops and scrolling lava
// or water. Offsets follow texture convention: +x moves the picture left, +y moves it down.
class ScrollingQuad : public Component, public Drawable {
  public:
    // More repeats than this per axis are drawn as this many.
    static constexpr int kMaxRepeats = 64;

    SpriteRef sprite;
    Vector2 size{0, 0};  // world units; 0 takes the sprite's own size
    Vector2 tiling{1, 1};
    Vector2 textureOffset{0, 0};
    Color color;
    std::string sortingLayerName = "Background";
    int sortingOrder = 0;

    void SetTextureOffset(Vector2 offset) { textureOffset = offset; }
    // The world size drawn.
    Vector2 drawnSize() const;
    // The quads the last Draw sent (one per piece of a repeat).
    int lastPieces() const { return lastPieces_; }

    static void Reflect(Reflector<ScrollingQuad>& r);
    void OnEnable() override;
    void OnDisable() override;
    SortKey sortKey() const override;
    void Draw(WorldPainter& painter) override;

  private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int lastPieces_ = 0;
};

}  // namespace df

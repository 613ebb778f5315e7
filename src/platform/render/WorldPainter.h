#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Matrix4x4.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"

namespace df {

namespace detail {
class SdlCanvas;
}

// What a drawable gets in the world pass: the camera's view and world-space drawing.
class WorldPainter {
  public:
    WorldPainter(detail::SdlCanvas& canvas, const CameraView& view);

    const CameraView& view() const { return view_; }

    // The sprite's quad (pivot at the local origin, sprite pixels / pixelsPerUnit in size)
    // placed by `world`; flips mirror about the pivot. `white` draws the flash silhouette.
    void DrawSprite(const Sprite& sprite, const Matrix4x4& world, Color color, bool flipX,
                    bool flipY, bool white);
    // Triangles given by `indices` into `vertices`, whose positions are world x-y and whose uv
    // are 0..1 of the whole texture (null: flat colour).
    void DrawMesh(const Texture* texture, const std::vector<Vertex>& vertices,
                  const std::vector<int>& indices, bool white = false);
    // A mesh of edge-to-edge quads: corners land on whole canvas pixels, so neighbours share
    // their edges exactly (the software renderer blits quads and would otherwise leave seams).
    void DrawTiles(const Texture* texture, const std::vector<Vertex>& vertices,
                   const std::vector<int>& indices);

  private:
    void Draw(const Texture* texture, const std::vector<Vertex>& vertices,
              const std::vector<int>& indices, bool white, bool snap);

    detail::SdlCanvas& canvas_;
    CameraView view_;
};

}  // namespace df

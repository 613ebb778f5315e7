#pragma once

#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Vector3.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRef.h"

namespace df {

enum class LineTextureMode { Stretch, Tile };

template <>
struct EnumNames<LineTextureMode> {
    static const std::vector<std::string>& Get() {
        static const std::vector<std::string> names = {"Stretch", "Tile"};
        return names;
    }
};

// A polyline with width: points in world space (or in the object's space), widths and colours
// blended from start to end, mitred corners or, with corner vertices, rounded ones, and an
// optional texture stretched over the whole length or tiled along it.
class LineRenderer : public Component, public Drawable {
  public:
    // Sharper corners than this (miter length / half width) are cut back.
    static constexpr float kMiterLimit = 4;
    // A tiled texture repeats at most this many times along a line.
    static constexpr int kMaxTiles = 4096;

    struct Mesh {
        std::vector<Vertex> vertices;  // world x-y, uv in 0..1 of the texture
        std::vector<int> indices;      // triangles
    };

    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    int numCornerVertices = 0;
    bool useWorldSpace = true;
    SpriteRef texture;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    // World length of one repeat in Tile mode; 0 keeps the texture's aspect at the line's width.
    float tileLength = 0;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }

    // The triangles the line draws as. Each segment is a quad of its own (4 vertices, plus 2
    // where a tiled texture starts a new repeat); each inner corner with k corner vertices adds
    // a fan of k + 3 vertices; fewer than two distinct points draw nothing.
    Mesh BuildMesh() const;

    static void Reflect(Reflector<LineRenderer>& r);
    void OnEnable() override;
    void OnDisable() override;
    SortKey sortKey() const override;
    void Draw(WorldPainter& painter) override;

  private:
    Mesh mesh_;  // reused between frames
};

}  // namespace df

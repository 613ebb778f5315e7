/*
 * Answers questions about a tileset that has been read: whether a tile id exists, how large the
 * tile is and where it sits in its image. The answers about ids and sizes branch on IsCollection:
 * a grid is worked out from its counts and sizes, while a collection looks its tiles up. FindTile
 * and EndGid need `tiles` sorted by id, which TiledTilesetReader::Read sees to.
 */
#include "platform/tiled/TiledTileset.h"

#include <algorithm>
#include <array>
#include <utility>

namespace df {
namespace {

constexpr std::array<std::pair<TiledAlignment, TiledPoint>, 9> kAnchors{{
    {TiledAlignment::TopLeft, {0.0f, 0.0f}},
    {TiledAlignment::Top, {0.5f, 0.0f}},
    {TiledAlignment::TopRight, {1.0f, 0.0f}},
    {TiledAlignment::Left, {0.0f, 0.5f}},
    {TiledAlignment::Center, {0.5f, 0.5f}},
    {TiledAlignment::Right, {1.0f, 0.5f}},
    {TiledAlignment::BottomLeft, {0.0f, 1.0f}},
    {TiledAlignment::Bottom, {0.5f, 1.0f}},
    {TiledAlignment::BottomRight, {1.0f, 1.0f}},
}};

}  // namespace

const TiledTile* TiledTileset::FindTile(int id) const {
    const auto it =
        std::lower_bound(tiles.begin(), tiles.end(), id,
                         [](const TiledTile& tile, int value) { return tile.id < value; });
    // The search stops at the first id not below the wanted one: with ids 2, 5 and 9, looking for
    // 6 lands on 9, so the id has to be compared again.
    if (it == tiles.end() || it->id != id) {
        return nullptr;
    }
    return &*it;
}

bool TiledTileset::HasTile(int id) const {
    if (IsCollection()) {
        return FindTile(id) != nullptr;
    }
    return id >= 0 && id < tileCount;
}

std::int64_t TiledTileset::EndGid() const {
    const std::int64_t first = firstGid;
    if (IsCollection()) {
        // Ids in a collection may have gaps, so the end comes from the largest id, not the count:
        // first GID 10 with ids 0, 4 and 7 ends at 18.
        return tiles.empty() ? first : first + tiles.back().id + 1;
    }
    return first + tileCount;
}

TiledPoint TiledTileset::TileSize(int id) const {
    if (IsCollection()) {
        const TiledTile* tile = FindTile(id);
        if (tile == nullptr) {
            return {};
        }
        // Width and height fall back to the whole image separately.
        const int width = tile->subWidth > 0 ? tile->subWidth : tile->imageWidth;
        const int height = tile->subHeight > 0 ? tile->subHeight : tile->imageHeight;
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    return {static_cast<float>(tileWidth), static_cast<float>(tileHeight)};
}

TiledRect TiledTileset::SourceRect(int id) const {
    const TiledPoint size = TileSize(id);
    if (IsCollection()) {
        const TiledTile* tile = FindTile(id);
        if (tile == nullptr) {
            return {};
        }
        return {static_cast<float>(tile->subX), static_cast<float>(tile->subY), size.x, size.y};
    }
    // Without this the modulo and division below would divide by zero.
    if (columns <= 0) {
        return {};
    }
    // In floats: a hostile tileset's sizes would overflow int arithmetic.
    const int column = id % columns;
    const int row = id / columns;
    const auto step = [](int count, int extent, int gap) {
        return static_cast<float>(count) * (static_cast<float>(extent) + static_cast<float>(gap));
    };
    // With 3 columns, 16-pixel tiles, margin 1 and spacing 2, tile 5 is in column 2, row 1: x = 1
    // + 2 * 18 = 37, y = 1 + 18 = 19.
    return {static_cast<float>(margin) + step(column, tileWidth, spacing),
            static_cast<float>(margin) + step(row, tileHeight, spacing), size.x, size.y};
}

TiledPoint TiledTileset::ObjectAnchor() const {
    for (const auto& [alignment, anchor] : kAnchors) {
        if (alignment == objectAlignment) {
            return anchor;
        }
    }
    // Unspecified: bottom-left on orthogonal maps.
    return {0.0f, 1.0f};
}

}  // namespace df

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRef.h"

namespace df {

struct TiledMap;
struct TiledTileRef;

// The sprites a map draws its tiles with. A tileset the game draws keeps a sprite atlas beside
// its image, whose frames are named by the tiles' "name" property; any other tileset (one made
// in the editor from a plain picture, like Tiled's own examples) is cut from its image, or its
// images, exactly as the editor shows it.
class TilesetSprites {
  public:
    explicit TilesetSprites(const TiledMap& map);

    // An empty reference, with a "file: place: problem" line, when the tile cannot be drawn.
    SpriteRef Get(const TiledTileRef& ref, std::vector<std::string>& errors);

  private:
    SpriteRef FromAtlas(const TiledTileRef& ref, std::vector<std::string>& errors);
    SpriteRef FromImage(const TiledTileRef& ref, std::vector<std::string>& errors);

    const TiledMap& map_;
    std::map<int, std::shared_ptr<SpriteAtlas>> atlases_;
    std::map<int, bool> noAtlas_;
    std::map<std::string, bool> reported_;
};

}  // namespace df

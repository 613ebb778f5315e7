#pragma once

#include <string_view>

#include "platform/tiled/TiledJsonReader.h"
#include "platform/tiled/TiledTileset.h"

namespace df {

// Reads a tileset's body: the contents of a .tsj file or a tileset embedded in a map (whose
// "firstgid" the map loader reads).
class TiledTilesetReader {
  public:
    // False when something was reported. `unnamedPlace` names a tileset without a name.
    static bool Read(TiledJsonReader& reader, const TiledJsonReader::Json& json,
                     std::string_view unnamedPlace, TiledTileset& out);
};

}  // namespace df

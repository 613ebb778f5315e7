#pragma once

#include <string_view>

#include "platform/tiled/TiledJsonReader.h"
#include "platform/tiled/TiledProperties.h"

namespace df {

// Reads the "properties" list of a map, layer, tileset, tile or object.
class TiledPropertyReader {
  public:
    // Appends the properties of `owner` to `out`; problems are reported at `place`.
    static void Read(TiledJsonReader& reader, const TiledJsonReader::Json& owner,
                     std::string_view place, TiledProperties& out);
};

}  // namespace df

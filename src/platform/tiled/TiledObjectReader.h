#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/tiled/TiledJsonReader.h"
#include "platform/tiled/TiledObject.h"

namespace df {

// Reads one object of an object layer, a template or a tile's collision group (the Tiled
// fields only; world positions are the map loader's business).
class TiledObjectReader {
  public:
    // Resolves a raw GID (flag bits set) to a tile; false with a problem when it names none, or
    // with none when the problem lies in a tileset that was reported already.
    using GidResolver =
        std::function<bool(std::uint32_t raw, TiledTileRef& out, std::string& problem)>;

    struct Context {
        TiledJsonReader& reader;
        const GidResolver& resolve;
        std::string_view placePrefix;  // put before "object 3": e.g. tileset "a" tile 4 collision
        std::string_view placeSuffix;  // put after it: e.g. (template "coin.tx")
    };

    // Starts from `base` (a template's object, or nullptr) and applies every field `json` has.
    // False when something was reported.
    static bool Read(const Context& context, const TiledJsonReader::Json& json,
                     const TiledObject* base, TiledObject& out);

    // How problems about `object` are placed under `context`.
    static std::string Place(const Context& context, const TiledObject& object);
};

}  // namespace df

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tiled/TiledMap.h"

namespace df {

// Loads a Tiled JSON map (.tmj) with its external tilesets (.tsj) and templates into plain data.
// Never throws: every problem becomes a line "<file>: <place>: <problem>", and a map with any
// problem is not returned, so nothing half-read reaches the game.
class TiledMapLoader {
  public:
    struct Result {
        std::optional<TiledMap> map;      // set only when `errors` is empty
        std::vector<std::string> errors;  // in the order they were found

        bool Ok() const { return map.has_value(); }
    };

    static Result Load(const std::string& path);
    // The same for map text already in memory; `path` names it in messages and is where
    // relative references (tilesets, templates, images, file properties) start from.
    static Result Parse(std::string_view text, const std::string& path);
};

}  // namespace df

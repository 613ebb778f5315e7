#include "platform/tiled/TiledObject.h"

namespace df {

std::string TiledObject::Place() const {
    // A template's object has no id of its own.
    std::string place = id != 0 ? "object " + std::to_string(id) : "object";
    if (!name.empty()) {
        place += " \"" + name + "\"";
    }
    return place;
}

}  // namespace df

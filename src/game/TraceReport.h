#pragma once

#include <nlohmann/json.hpp>

namespace df {

// What each frame's trace line says of the game: the session, the hero, the camera, the
// enemies, shots and moving pieces of the level, and what is heard. Each group is written only
// when the run asked for it.
class TraceReport {
  public:
    static void Write(nlohmann::ordered_json& line);
    static void Register();
};

}  // namespace df

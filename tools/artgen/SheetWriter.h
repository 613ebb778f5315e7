#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "Sheet.h"

namespace df::artgen {

// Writes a sheet as <name>.png plus <name>.json in the Aseprite json-array layout, with a
// per-frame pivot (and 9-slice insets where set) and meta.pixelsPerUnit added.
class SheetWriter {
  public:
    static void Write(const Sheet& sheet, const std::string& dir);
    static nlohmann::ordered_json ToJson(const Sheet& sheet);
    // Keys stay in insertion order so the text is the same on every run.
    static void WriteJson(const std::string& path, const nlohmann::ordered_json& json);
};

}  // namespace df::artgen

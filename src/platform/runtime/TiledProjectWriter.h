#pragma once

#include <string>
#include <vector>

namespace df {

// --tiled-project FILE: a Tiled project that names every level piece (the templates below
// templates/level, items, enemies, platforms, gates and traps) as an object class, so the
// editor's Class field (Type in Tiled 1.8) offers the template paths our maps use. Tiled 1.8
// reads object types from a file of their own, written beside the project as objecttypes.xml;
// Tiled 1.9 and later read the classes in the project itself.
class TiledProjectWriter {
  public:
    static constexpr const char* kObjectTypesFile = "objecttypes.xml";

    // The piece templates of the content folders, as maps name them ("templates/level/
    // Checkpoint"), sorted.
    static std::vector<std::string> PieceTemplates();

    // Writes `projectFile` and the object types beside it; false with `error` naming the file.
    // `summary` says what was written.
    static bool Write(const std::string& projectFile, std::string& summary, std::string& error);
};

}  // namespace df

#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace df {

// Reads Tiled's XML formats (.tmx maps, .tsx tilesets, .tx templates) into the document Tiled's
// JSON formats hold, key for key as the editor's own JSON export writes it. The loader reads
// only that document, so a map saved in either format loads to the same level, and a value of
// the wrong kind gets the same message in both.
class TiledXmlReader {
  public:
    // Attribute values become numbers and true/false where Tiled's JSON has them; a value that
    // does not read as its kind stays a string, for the loader to report with its place.
    // False, with "<file>: line L, column C: <what is wrong>", when the text is not XML.
    static bool Parse(std::string_view text, const std::string& file,
                      std::vector<std::string>& errors, nlohmann::json& out);

    // Whether the text is XML rather than JSON (its first character past a byte-order mark and
    // blanks is '<').
    static bool LooksLikeXml(std::string_view text);
};

}  // namespace df

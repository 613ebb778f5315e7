#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tiled/TiledColor.h"

namespace df {

// Reads the fields of one Tiled file (JSON, or XML in the same form) without ever throwing: a
// missing field gives the fallback, a wrongly typed one is reported as "<file>: <place>: <problem>"
// and gives the fallback too, so one load lists every problem at once.
class TiledJsonReader {
  public:
    using Json = nlohmann::json;

    // `folders` are where the paths this file names may lead: the content folders and the
    // folder of the map being loaded.
    TiledJsonReader(std::string file, std::vector<std::string>& errors,
                    std::vector<std::string> folders);

    const std::string& File() const { return file_; }
    const std::vector<std::string>& Folders() const { return folders_; }
    // A path written in this file, made relative to where the file is.
    std::string Resolve(std::string_view relative) const;
    // The same for a file to be read: "" (and a problem at `place`) when the path is absolute
    // outside the folders or climbs out of them with "..".
    std::string ResolveInside(std::string_view relative, std::string_view place);

    void Error(std::string_view place, std::string_view problem);
    std::size_t ErrorCount() const { return errors_.size(); }

    static const Json* Find(const Json& object, std::string_view key);
    int Int(const Json& object, std::string_view key, std::string_view place, int fallback = 0);
    // Like Int, but also reports a value below `minimum`.
    int IntAtLeast(const Json& object, std::string_view key, std::string_view place, int minimum,
                   int fallback);
    // Reports a missing field as well.
    int RequireInt(const Json& object, std::string_view key, std::string_view place, int minimum);
    float Float(const Json& object, std::string_view key, std::string_view place,
                float fallback = 0.0f);
    bool Bool(const Json& object, std::string_view key, std::string_view place,
              bool fallback = false);
    std::string String(const Json& object, std::string_view key, std::string_view place,
                       std::string_view fallback = {});
    // nullptr when missing or of another type (then reported).
    const Json* Array(const Json& object, std::string_view key, std::string_view place);
    const Json* Object(const Json& object, std::string_view key, std::string_view place);
    // Reads a "#AARRGGBB" / "#RRGGBB" field; false when it is missing or bad (bad is reported).
    bool Color(const Json& object, std::string_view key, std::string_view place, TiledColor& out);

    // "a string", "an array", ... for messages.
    static std::string Describe(const Json& value);
    static std::string Quote(std::string_view text);

    // The whole file as text, unpacked when it is gzip; a missing file is looked for with ".gz"
    // added. On failure `problem` says why.
    static bool ReadFile(const std::string& path, std::string& text, std::string& problem);
    // Parses `text`, JSON or Tiled's XML (read into the JSON form, see TiledXmlReader); a syntax
    // error becomes "<file>: line L, column C: <what is wrong>".
    static bool Parse(std::string_view text, const std::string& file,
                      std::vector<std::string>& errors, Json& out);

  private:
    void WrongType(std::string_view key, std::string_view place, const Json& value,
                   std::string_view expected);

    std::string file_;
    std::string folder_;
    std::vector<std::string> folders_;
    std::vector<std::string>& errors_;
};

}  // namespace df

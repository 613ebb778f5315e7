#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace df {

// Reads a JSON file without ever throwing. On failure `error` is one line,
// "file: line L, column C: problem", that never quotes the file's own text: a path given on
// the command line or named by content may lead to a file that is not ours.
class JsonFile {
  public:
    static bool Read(const std::string& path, nlohmann::json& out, std::string& error);
    // `path` names the text in the message.
    static bool Parse(std::string_view text, const std::string& path, nlohmann::json& out,
                      std::string& error);
};

}  // namespace df

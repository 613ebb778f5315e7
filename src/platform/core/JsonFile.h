#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace df {

// Reads a JSON file; on failure `error` is "file: line L, column C: problem".
class JsonFile {
  public:
    static bool Read(const std::string& path, nlohmann::json& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& path, nlohmann::json& out,
                      std::string& error);
};

}  // namespace df

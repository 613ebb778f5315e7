#include "platform/core/JsonFile.h"

#include <fstream>
#include <sstream>

namespace df {

bool JsonFile::Read(const std::string& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, out, error);
}

bool JsonFile::Parse(const std::string& text, const std::string& path, nlohmann::json& out,
                     std::string& error) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column a person can find.
        size_t line = 1, column = 1;
        const size_t end = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        const size_t colon = what.rfind(": ");
        if (colon != std::string::npos) {
            what = what.substr(colon + 2);
        }
        error = path + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                ": " + what;
        return false;
    }
}

}  // namespace df

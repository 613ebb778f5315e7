#include "platform/core/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace df {
namespace {

using Json = nlohmann::json;

// Deeper than any file of ours nests; readers and messages walk values recursively, so a file
// of a million "[" must not reach them.
constexpr int kMaxDepth = 512;

// "line L, column C" of the character at `offset`, as a text editor counts them.
std::string Place(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the bracket that nests past kMaxDepth, or npos.
std::size_t TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Listens to a parse only for its first error: where it stopped and why. Used on a second
// pass over text that failed, so a good file is parsed once.
class ErrorLocator : public nlohmann::json_sax<Json> {
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        position_ = position;
        problem_ = Problem(ex);
        return false;
    }

    std::size_t position() const { return position_; }
    const std::string& problem() const { return problem_; }

  private:
    // nlohmann's message without its prefix and without the "last read: '...'" quote.
    static std::string Problem(const nlohmann::detail::exception& ex) {
        constexpr int kNumberOverflow = 406;
        if (ex.id == kNumberOverflow) {
            return "a number beyond the range of a double";
        }
        std::string what = ex.what();
        const std::size_t at = what.find("parse error");
        if (at != std::string::npos) {
            const std::size_t colon = what.find(": ", at);
            what = colon == std::string::npos ? "" : what.substr(colon + 2);
        }
        const std::size_t quote = what.find("; last read: ");
        if (quote != std::string::npos) {
            what.resize(quote);
        }
        return what.empty() ? "not valid JSON" : what;
    }

    std::size_t position_ = 0;
    std::string problem_ = "not valid JSON";
};

}  // namespace

bool JsonFile::Read(const std::string& path, Json& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, out, error);
}

bool JsonFile::Parse(std::string_view text, const std::string& path, Json& out,
                     std::string& error) {
    try {
        if (const std::size_t deep = TooDeep(text); deep != std::string_view::npos) {
            error = path + ": " + Place(text, deep) + ": nested deeper than " +
                    std::to_string(kMaxDepth) + " levels";
            return false;
        }
        Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (!parsed.is_discarded()) {
            out = std::move(parsed);
            return true;
        }
        ErrorLocator locator;
        Json::sax_parse(text.begin(), text.end(), &locator);
        // Where it stopped: the last character read.
        const std::size_t last = std::min(locator.position(), text.size());
        error = path + ": " + Place(text, last > 0 ? last - 1 : 0) + ": " + locator.problem();
    } catch (const std::exception& e) {
        // Only running out of memory is left; it still must not take the game down.
        error = path + ": cannot be read (" + e.what() + ")";
    }
    return false;
}

}  // namespace df

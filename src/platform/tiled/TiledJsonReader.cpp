/*
 * Gives the Tiled loaders checked access to a map or tileset document. ReadFile() fetches the
 * text, unpacking gzip, and Parse() turns either JSON or XML into the same Json tree. The typed
 * getters then look up one key each through Find(): an absent key quietly yields the fallback,
 * while a value of the wrong type is reported through Error() and yields the fallback too. Loading
 * can therefore go on after a mistake and gather several messages. Resolve() and ResolveInside()
 * turn the paths written in a document into paths based on that document's own folder.
 */
#include "platform/tiled/TiledJsonReader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/JsonFile.h"
#include "platform/core/Resources.h"
#include "platform/tiled/TiledDataDecoder.h"
#include "platform/tiled/TiledXmlReader.h"

namespace df {
namespace {

// Scalars longer than this are cut in messages.
constexpr std::size_t kMaxShownValue = 40;
constexpr std::string_view kGzipMagic = "\x1f\x8b";
constexpr const char* kGzipSuffix = ".gz";
// Far above any level; it keeps a small hostile .gz from unpacking to all of memory.
constexpr std::size_t kMaxUnpackedBytes = std::size_t{256} << 20;

std::string ShowScalar(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > kMaxShownValue) {
        text = text.substr(0, kMaxShownValue) + "...";
    }
    return text;
}

// A gzip file (a .tmx.gz as Tiled's examples ship) is read as what it holds.
bool Gunzip(std::string& text, std::string& problem) {
    // Judged by the first two bytes, not by the file's name. Text that does not start with them is
    // left alone and counts as success.
    if (text.size() < kGzipMagic.size() || text.compare(0, kGzipMagic.size(), kGzipMagic) != 0) {
        return true;
    }
    const std::vector<std::uint8_t> packed(text.begin(), text.end());
    std::vector<std::uint8_t> unpacked;
    std::string why;
    if (!TiledDataDecoder::Inflate(packed, true, kMaxUnpackedBytes, unpacked, why)) {
        problem = "is a gzip file that cannot be unpacked: " + why;
        return false;
    }
    text.assign(unpacked.begin(), unpacked.end());
    return true;
}

}  // namespace

TiledJsonReader::TiledJsonReader(std::string file, std::vector<std::string>& errors,
                                 std::vector<std::string> folders)
    : file_(std::move(file)), folders_(std::move(folders)), errors_(errors) {
    // Taken from `file_`, since the parameter `file` has already been moved from. It is empty for
    // a file named without a folder.
    folder_ = std::filesystem::path(file_).parent_path().generic_string();
}

// Works on the text of the path alone and never looks at the disk. With the document in "maps",
// "../tiles/a.tsx" becomes "tiles/a.tsx".
std::string TiledJsonReader::Resolve(std::string_view relative) const {
    const std::filesystem::path path{std::string(relative)};
    if (path.is_absolute() || folder_.empty()) {
        return path.lexically_normal().generic_string();
    }
    return (std::filesystem::path(folder_) / path).lexically_normal().generic_string();
}

// The folder check runs on the normalised path, after any ".." that can be folded away is gone.
// Returns "" once the error is reported, so callers must treat an empty result as a refusal. With
// no folders given, every path is refused.
std::string TiledJsonReader::ResolveInside(std::string_view relative, std::string_view place) {
    const std::string path = Resolve(relative);
    for (const std::string& folder : folders_) {
        if (Resources::IsInside(path, folder)) {
            return path;
        }
    }
    Error(place, Quote(relative) + " leads outside the content folders");
    return "";
}

void TiledJsonReader::Error(std::string_view place, std::string_view problem) {
    std::string message = file_;
    message += ": ";
    message += place;
    message += ": ";
    message += problem;
    errors_.push_back(std::move(message));
}

// Returns null for a missing key and also when `object` is not an object, so the getters treat
// both as absent and report nothing. A key that is present with the value null is found, and fails
// the getter's type check instead. The pointer refers into `object` and lasts no longer than it
// does.
const TiledJsonReader::Json* TiledJsonReader::Find(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void TiledJsonReader::WrongType(std::string_view key, std::string_view place, const Json& value,
                                std::string_view expected) {
    Error(place, Quote(key) + " is " + Describe(value) + ", expected " + std::string(expected));
}

int TiledJsonReader::Int(const Json& object, std::string_view key, std::string_view place,
                         int fallback) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        return fallback;
    }
    // Must come before the signed test, because is_number_integer() is true for unsigned values
    // too, and a huge one would wrap when read as int64. 3000000000 is above the int maximum, so
    // it falls through to WrongType(). So does 3.0, which is stored as a float.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(number);
        }
    } else if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    WrongType(key, place, *value, "a whole number");
    return fallback;
}

// The fallback is returned as it is, without being held to `minimum`, so a caller may pass a value
// below it to recognise an absent or rejected key.
int TiledJsonReader::IntAtLeast(const Json& object, std::string_view key, std::string_view place,
                                int minimum, int fallback) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        return fallback;
    }
    // Int() returns the fallback both for bad values and for good ones that happen to equal it. A
    // grown error count tells them apart and avoids a second message about the same value.
    const std::size_t before = ErrorCount();
    const int number = Int(object, key, place, fallback);
    if (ErrorCount() != before) {
        return fallback;
    }
    if (number < minimum) {
        Error(place, Quote(key) + " is " + std::to_string(number) + ", expected at least " +
                         std::to_string(minimum));
        return fallback;
    }
    return number;
}

// Returns `minimum` when the key is missing or its value is rejected, so the caller still gets a
// number in range, with the error recorded.
int TiledJsonReader::RequireInt(const Json& object, std::string_view key, std::string_view place,
                                int minimum) {
    if (Find(object, key) == nullptr) {
        Error(place, Quote(key) + " is missing");
        return minimum;
    }
    return IntAtLeast(object, key, place, minimum, minimum);
}

float TiledJsonReader::Float(const Json& object, std::string_view key, std::string_view place,
                             float fallback) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_number()) {
        const double number = value->get<double>();
        // The range is tested while the number is still a double, since converting one beyond
        // float's range is undefined. 1e300 is reported rather than turned into infinity.
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(number);
        }
    }
    WrongType(key, place, *value, "a number");
    return fallback;
}

bool TiledJsonReader::Bool(const Json& object, std::string_view key, std::string_view place,
                           bool fallback) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    WrongType(key, place, *value, "true or false");
    return fallback;
}

std::string TiledJsonReader::String(const Json& object, std::string_view key,
                                    std::string_view place, std::string_view fallback) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        return std::string(fallback);
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    WrongType(key, place, *value, "a string");
    return std::string(fallback);
}

// Null means either that the key is absent or that its value was not an array; only the second is
// reported. Callers can skip the section in both cases. Object() follows the same rule.
const TiledJsonReader::Json* TiledJsonReader::Array(const Json& object, std::string_view key,
                                                    std::string_view place) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        return nullptr;
    }
    if (!value->is_array()) {
        WrongType(key, place, *value, "an array");
        return nullptr;
    }
    return value;
}

const TiledJsonReader::Json* TiledJsonReader::Object(const Json& object, std::string_view key,
                                                     std::string_view place) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        return nullptr;
    }
    if (!value->is_object()) {
        WrongType(key, place, *value, "an object");
        return nullptr;
    }
    return value;
}

// False means there is no usable colour, whether absent, unset or malformed, and `out` then keeps
// what the caller put there as a default.
bool TiledJsonReader::Color(const Json& object, std::string_view key, std::string_view place,
                            TiledColor& out) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_string()) {
        WrongType(key, place, *value, "a colour string");
        return false;
    }
    const std::string& text = value->get_ref<const std::string&>();
    // The editor writes an unset colour as "".
    if (text.empty()) {
        return false;
    }
    if (!TiledColor::Parse(text, out)) {
        Error(place, Quote(key) + " is " + Quote(text) + ", expected \"#AARRGGBB\" or \"#RRGGBB\"");
        return false;
    }
    return true;
}

std::string TiledJsonReader::Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            // dump() already adds the quotes and escapes, so Quote() is not needed here.
            return "the string " + ShowScalar(value);
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
        default:
            return ShowScalar(value);
    }
}

std::string TiledJsonReader::Quote(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// Tries the exact path first and the ".gz" name only if that does not exist. Whichever is opened
// goes through Gunzip(), so a packed file is also unpacked when its name does not say so. Messages
// in `problem` lack the path, which the caller has to add.
bool TiledJsonReader::ReadFile(const std::string& path, std::string& text, std::string& problem) {
    std::error_code error;
    // The error_code overload keeps a failed lookup from throwing; the returned status then
    // decides what happens.
    std::filesystem::file_status status = std::filesystem::status(path, error);
    std::string actual = path;
    if (!std::filesystem::exists(status)) {
        // Debian compresses the documentation it ships, Tiled's examples among it, so a map
        // names "objs.tsx" where the disk has "objs.tsx.gz".
        actual = path + kGzipSuffix;
        status = std::filesystem::status(actual, error);
        if (!std::filesystem::exists(status)) {
            problem = "does not exist";
            return false;
        }
    }
    if (std::filesystem::is_directory(status)) {
        problem = "is a folder, not a file";
        return false;
    }
    std::ifstream in(actual, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets failbit on `buffer`, not badbit on `in`, so it is read as empty text and
    // not reported here.
    if (in.bad()) {
        problem = "cannot be read";
        return false;
    }
    text = std::move(buffer).str();
    return Gunzip(text, problem);
}

// The choice rests on the content, not on the file's extension. The XML reader is handed the error
// list itself, while JsonFile::Parse() returns a single message that is added here.
bool TiledJsonReader::Parse(std::string_view text, const std::string& file,
                            std::vector<std::string>& errors, Json& out) {
    if (TiledXmlReader::LooksLikeXml(text)) {
        return TiledXmlReader::Parse(text, file, errors, out);
    }
    std::string error;
    if (JsonFile::Parse(text, file, out, error)) {
        return true;
    }
    errors.push_back(std::move(error));
    return false;
}

}  // namespace df

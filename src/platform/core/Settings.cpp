/*
 * Merges the shipped settings file with an optional user file and answers typed lookups by dotted
 * path. One process-wide document holds the result and is filled on the first read: a getter calls
 * Find, Find calls Document, and Document runs Reload when nothing is held. Reload, Check and Use
 * replace that document and SetUserDirectory drops it, so a pointer obtained from Find must not be
 * kept across those calls.
 */
#include "platform/core/Settings.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace df {
namespace fs = std::filesystem;
namespace {

struct SettingsState {
    std::string userDirectory;
    // Empty means nothing has been read since the start or the last SetUserDirectory. A failed
    // read still stores an object here, so the files are not tried again on every lookup.
    std::optional<nlohmann::json> document;
};

SettingsState& state() {
    static SettingsState s;
    return s;
}

// The shipped file: the first content folder that has one.
std::string ContentFile() {
    for (const std::string& root : Resources::Roots()) {
        const fs::path p = fs::path(root) / Settings::kFileName;
        std::error_code ec;
        // The error_code overload does not throw, so a root that cannot be examined is passed over
        // and the next one is tried.
        if (fs::is_regular_file(p, ec)) {
            return p.string();
        }
    }
    // A path comes back even when no root has the file, so that Merge still tries to read it and
    // the absence ends up among the problems.
    return Resources::Roots().empty()
               ? std::string(Settings::kFileName)
               : (fs::path(Resources::Roots().front()) / Settings::kFileName).string();
}

const char* KindName(const nlohmann::json& v) {
    if (v.is_object()) {
        return "an object";
    }
    if (v.is_array()) {
        return "a list";
    }
    if (v.is_string()) {
        return "a string";
    }
    if (v.is_boolean()) {
        return "true or false";
    }
    if (v.is_number()) {
        return "a number";
    }
    return "null";
}

// Settings are read as float or int; a number neither can hold is not a value of ours.
bool FitsAFloat(const nlohmann::json& v) {
    // Integers need no test: the largest 64-bit one is about 1.8e19, while a float reaches about
    // 3.4e38. A value such as 1e39 is refused.
    return !v.is_number_float() || std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

bool FitsAnInt(const nlohmann::json& v) {
    // Unsigned values are compared as unsigned first, because is_number_integer is true for them
    // too and reading 18446744073709551615 as int64 would give -1, which would pass the range test
    // below.
    if (v.is_number_unsigned()) {
        return v.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    return v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           v.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
    // The JSON library stores 5, -5 and 0.5 as three different types, so comparing type() alone
    // would refuse a user's 2 over a shipped 1.5.
    if (a.is_number() && b.is_number()) {
        return true;
    }
    return a.type() == b.type();
}

// Lays `over` onto `base` key by key; `place` is the dotted path so far.
void LayOver(nlohmann::json& base, const nlohmann::json& over, const std::string& file,
             const std::string& place, std::vector<std::string>& problems) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string key = place.empty() ? it.key() : place + "." + it.key();
        // This test has to come before base[it.key()], since operator[] on a non-const object
        // inserts a null for a key it lacks.
        if (!base.contains(it.key())) {
            problems.push_back(file + ": " + key + ": unknown setting (ignored)");
            continue;
        }
        nlohmann::json& target = base[it.key()];
        if (!SameKind(target, *it)) {
            problems.push_back(file + ": " + key + ": expected " + KindName(target) + ", found " +
                               KindName(*it) + " (the shipped value stays)");
            continue;
        }
        if (it->is_number() && !FitsAFloat(*it)) {
            problems.push_back(file + ": " + key +
                               ": the number is beyond the range of a float (the shipped value "
                               "stays)");
            continue;
        }
        // Objects merge key by key, so shipped keys the user leaves out keep their values; a list
        // is replaced whole, not joined.
        if (target.is_object()) {
            LayOver(target, *it, file, key, problems);
        } else {
            target = *it;
        }
    }
}

// Reads one file as an object; nullopt (with a problem) when it is unreadable or not one.
std::optional<nlohmann::json> ReadObject(const std::string& file,
                                         std::vector<std::string>& problems) {
    nlohmann::json doc;
    std::string error;
    if (!JsonFile::Read(file, doc, error)) {
        problems.push_back(error);
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problems.push_back(file + ": top level: expected an object of settings, found " +
                           KindName(doc));
        return std::nullopt;
    }
    return doc;
}

const nlohmann::json& Document() {
    SettingsState& s = state();
    if (!s.document) {
        // Reload assigns the same state object whatever the files hold, so the optional has a
        // value when it is dereferenced below.
        Settings::Reload();
    }
    return *s.document;
}

}  // namespace

void Settings::SetUserDirectory(const std::string& directory) {
    state().userDirectory = directory;
    state().document.reset();
}

void Settings::Reload() {
    SettingsState& s = state();
    std::vector<std::string> problems;
    // An empty user directory gives an empty path, which Merge takes as having no user file.
    const std::string user =
        s.userDirectory.empty() ? "" : (fs::path(s.userDirectory) / kFileName).string();
    // The document is stored before any warning is logged, so a settings read made during logging
    // would find it and not start another Reload.
    s.document = Merge(ContentFile(), user, problems);
    for (const std::string& p : problems) {
        Log::Warning(p);
    }
}

void Settings::Use(nlohmann::json document) {
    state().document = std::move(document);
}

nlohmann::json Settings::Merge(const std::string& contentFile, const std::string& userFile,
                               std::vector<std::string>& problems) {
    // Starting from an empty object keeps the result an object when the content file fails. Each
    // top-level key in a user file is then reported as unknown, as there is nothing to lay it
    // over.
    nlohmann::json merged = nlohmann::json::object();
    if (auto shipped = ReadObject(contentFile, problems)) {
        merged = std::move(*shipped);
    }
    std::error_code ec;
    if (!userFile.empty() && fs::exists(userFile, ec)) {
        if (auto user = ReadObject(userFile, problems)) {
            LayOver(merged, *user, userFile, "", problems);
        }
    }
    return merged;
}

void Settings::Check(std::vector<std::string>& problems) {
    // The user directory stays set, so a later Reload brings the user's file back in.
    state().document = Merge(ContentFile(), "", problems);
}

const nlohmann::json* Settings::Find(std::string_view path) {
    const nlohmann::json* at = &Document();
    size_t start = 0;
    // For "ads.rewardedUnitId" the first pass takes "ads" (dot at 3) and moves start to 4; the
    // second finds no dot, takes the rest and returns its value. The bound includes path.size() so
    // that an empty path, or the end of one with a trailing dot, is looked up as an empty key.
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string key(
            path.substr(start, dot == std::string_view::npos ? path.npos : dot - start));
        // A path that goes on below a string, number or list ends here, as absent.
        if (!at->is_object()) {
            return nullptr;
        }
        const auto it = at->find(key);
        if (it == at->end()) {
            return nullptr;
        }
        at = &*it;
        if (dot == std::string_view::npos) {
            return at;
        }
        start = dot + 1;
    }
    return nullptr;
}

std::string Settings::GetString(std::string_view path, const std::string& fallback) {
    const nlohmann::json* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

float Settings::GetFloat(std::string_view path, float fallback) {
    const nlohmann::json* v = Find(path);
    // The range is tested again here because shipped values and documents passed to Use do not go
    // through LayOver.
    return v && v->is_number() && FitsAFloat(*v) ? v->get<float>() : fallback;
}

// Nothing is rounded or clamped: 3.0 is stored as floating point and gives the fallback, and so
// does 3000000000, which is above the int maximum of 2147483647.
int Settings::GetInt(std::string_view path, int fallback) {
    const nlohmann::json* v = Find(path);
    return v && FitsAnInt(*v) ? v->get<int>() : fallback;
}

bool Settings::GetBool(std::string_view path, bool fallback) {
    const nlohmann::json* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace df

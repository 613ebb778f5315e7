/*
 * Generates two files from one sorted list of piece templates: a Tiled project that declares each
 * piece as an object class, and an object types XML beside it. PieceTemplates scans the content
 * roots; Write then walks its result once, filling the XML text and the JSON array together, so
 * both name the same pieces in the same colours. No file is opened for writing until both texts
 * are complete.
 */
#include "platform/runtime/TiledProjectWriter.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "platform/runtime/ContentFiles.h"

namespace df {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTemplatesFolder = "templates";
constexpr const char* kTemplateExtension = ".json";

// The folders of pieces a level places, each with the colour the editor draws its objects in.
struct PieceFolder {
    const char* folder;
    const char* color;  // #AARRGGBB
};
// The first row doubles as ColorOf's fallback, so reordering the rows changes the colour an
// unmatched name gets.
constexpr std::array<PieceFolder, 6> kPieceFolders{{
    {"level", "#ff3465a4"},
    {"items", "#ffedd400"},
    {"enemies", "#ffcc0000"},
    {"platforms", "#ff8f5902"},
    {"gates", "#ff4e9a06"},
    {"traps", "#ff75507b"},
}};

// Matches on the folder with its closing slash: "templates/level/Checkpoint" gets the level
// colour, while a name under "templates/levels/" would not match it.
const char* ColorOf(const std::string& name) {
    for (const PieceFolder& folder : kPieceFolders) {
        const std::string prefix = std::string(kTemplatesFolder) + "/" + folder.folder + "/";
        if (name.rfind(prefix, 0) == 0) {
            return folder.color;
        }
    }
    return kPieceFolders.front().color;
}

// Each input character is looked at once, so an ampersand written as part of an escape is not
// escaped again. Apostrophes pass through, so the result fits attributes in double quotes, as
// Write uses them.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also catches a last write that fails, such as
    // on a full disk. A file that could not be opened has left the stream in error as well.
    out.close();
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> TiledProjectWriter::PieceTemplates() {
    std::vector<std::string> names;
    for (const std::string& root : Resources::Roots()) {
        for (const PieceFolder& folder : kPieceFolders) {
            const fs::path base = fs::path(root) / kTemplatesFolder / folder.folder;
            for (const fs::path& file : ContentFiles::Below(base, kTemplateExtension)) {
                // Turns a file into the name maps use: templates/gates/Door.json below a root
                // becomes "templates/gates/Door", with forward slashes on every platform.
                fs::path relative = file.lexically_relative(root);
                relative.replace_extension();
                names.push_back(relative.generic_string());
            }
        }
    }
    // unique drops equal neighbours only, so the sort must come first. A template found under two
    // roots then gives one name.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool TiledProjectWriter::Write(const std::string& projectFile, std::string& summary,
                               std::string& error) {
    // Made absolute so that a bare file name still has a parent folder, the current directory.
    const fs::path project = fs::absolute(projectFile).lexically_normal();
    const fs::path folder = project.parent_path();
    std::error_code ec;
    // With the error_code overload a folder that cannot be examined counts as missing instead of
    // throwing.
    if (!fs::is_directory(folder, ec)) {
        error = projectFile + ": its folder " + folder.string() + " does not exist";
        return false;
    }
    const std::vector<std::string> pieces = PieceTemplates();

    std::string types = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objecttypes>\n";
    nlohmann::ordered_json classes = nlohmann::ordered_json::array();
    // Ids follow the sorted order from 1, so a new template shifts the ids of those sorted after
    // it.
    int id = 1;
    for (const std::string& name : pieces) {
        types +=
            " <objecttype name=\"" + XmlEscaped(name) + "\" color=\"" + ColorOf(name) + "\"/>\n";
        nlohmann::ordered_json entry;
        entry["id"] = id++;
        entry["name"] = name;
        entry["type"] = "class";
        entry["color"] = ColorOf(name);
        entry["drawFill"] = true;
        entry["members"] = nlohmann::ordered_json::array();
        entry["useAs"] = {"object"};
        classes.push_back(std::move(entry));
    }
    types += "</objecttypes>\n";

    // The project's folder list shows the content in the editor's Project view.
    // (The generated content sits inside the shipped content folder; it shows there already.)
    nlohmann::ordered_json folders = nlohmann::ordered_json::array();
    std::vector<fs::path> shown;
    for (const std::string& root : Resources::Roots()) {
        const fs::path path = fs::absolute(root).lexically_normal();
        // The relative path is "." for a repeated root and begins with ".." for one outside, so a
        // repeated root counts as inside. Only roots accepted earlier are compared: an inner root
        // listed before its outer one is shown too.
        const bool inside = std::any_of(shown.begin(), shown.end(), [&](const fs::path& outer) {
            const std::string rel = path.lexically_relative(outer).generic_string();
            return !rel.empty() && rel.rfind("..", 0) != 0;
        });
        if (fs::is_directory(path, ec) && !inside) {
            shown.push_back(path);
            // Relative to the project's own folder: content in /game/content and a project in
            // /game/tools give "../content".
            folders.push_back(path.lexically_relative(folder).generic_string());
        }
    }
    nlohmann::ordered_json doc;
    doc["automappingRulesFile"] = "";
    doc["commands"] = nlohmann::ordered_json::array();
    doc["extensionsPath"] = "extensions";
    doc["folders"] = folders;
    doc["objectTypesFile"] = kObjectTypesFile;
    doc["propertyTypes"] = classes;

    // The project is written first, and a failure there leaves the XML untouched. If only the XML
    // fails, the new project file stays on disk although the result is false.
    if (!WriteText(project, doc.dump(4) + "\n", error) ||
        !WriteText(folder / kObjectTypesFile, types, error)) {
        return false;
    }
    summary = project.string() + ": " + std::to_string(pieces.size()) +
              " level pieces as object classes, and " + (folder / kObjectTypesFile).string() +
              " for Tiled 1.8";
    return true;
}

}  // namespace df

#include "platform/runtime/ContentChecker.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/runtime/GameHooks.h"

namespace df {
namespace fs = std::filesystem;
namespace {

std::vector<fs::path> JsonFilesBelow(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return out;
    }
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            out.push_back(it->path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> ContentChecker::Run() {
    std::vector<std::string> errors;
    Engine engine;
    if (!engine.scenes().LoadBuildList(errors)) {
        return errors;
    }
    for (const std::string& name : engine.scenes().buildList()) {
        if (engine.scenes().FindSceneFile(name).empty()) {
            errors.push_back("scenes/build.json: scene \"" + name + "\" has no file scenes/" +
                             name + ".json");
        }
    }
    for (const std::string& root : Resources::Roots()) {
        for (const fs::path& file : JsonFilesBelow(fs::path(root) / "scenes")) {
            if (file.filename() == "build.json") {
                continue;
            }
            LoadedFile loaded;
            SceneLoader::LoadScene(file.string(), loaded, errors);
        }
        for (const char* folder : {"templates", "resources"}) {
            for (const fs::path& file : JsonFilesBelow(fs::path(root) / folder)) {
                Resources::LoadTemplate(file.string(), errors);
            }
        }
    }
    for (const auto& [name, check] : GameHooks::contentChecks()) {
        check(errors);
    }
    // A broken template reached from several places reports once.
    std::vector<std::string> unique;
    for (const std::string& e : errors) {
        if (std::find(unique.begin(), unique.end(), e) == unique.end()) {
            unique.push_back(e);
        }
    }
    return unique;
}

}  // namespace df

#include "platform/runtime/ContentChecker.h"

#include <algorithm>
#include <filesystem>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/maps/TiledMapPlacer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/runtime/ContentFiles.h"
#include "platform/runtime/ContentReachCheck.h"
#include "platform/runtime/GameHooks.h"
#include "platform/runtime/LevelMapCheck.h"

namespace df {
namespace fs = std::filesystem;
namespace {

constexpr const char* kJson = ".json";
constexpr const char* kBuildList = "build.json";
// The art generator's list of the sheets it made; not a sheet itself.
constexpr const char* kArtIndex = "index.json";

void CheckScenes(const fs::path& root, std::vector<std::string>& errors) {
    for (const fs::path& file : ContentFiles::Below(root / "scenes", kJson)) {
        if (file.filename() == kBuildList) {
            continue;
        }
        LoadedFile loaded;
        SceneLoader::LoadScene(file.string(), loaded, errors);
    }
}

// Sounds, sprites and controllers that templates name are read as their fields load, so
// their problems arrive here too.
void CheckTemplates(const fs::path& root, std::vector<std::string>& errors) {
    for (const char* folder : {"templates", "resources"}) {
        for (const fs::path& file : ContentFiles::Below(root / folder, kJson)) {
            Resources::LoadTemplate(file.string(), errors);
        }
    }
}

void CheckMaps(const fs::path& root, std::vector<std::string>& errors) {
    for (const char* extension : TiledMapPlacer::kExtensions) {
        for (const fs::path& file : ContentFiles::Below(root / "LevelMap", extension)) {
            LevelMapCheck::Run(file.string(), errors);
        }
    }
}

// Controllers no template names yet, and sheets no controller or template uses, would
// otherwise go unread until the first frame that needs them.
void CheckAnimation(const fs::path& root, std::vector<std::string>& errors) {
    for (const fs::path& file : ContentFiles::Below(root / "animation", kJson)) {
        AnimatorController::Load(file.string(), errors);
    }
    for (const fs::path& file : ContentFiles::Below(root / "art", kJson)) {
        if (file.filename() == kArtIndex) {
            continue;
        }
        // A sheet's pixels are read when first drawn; the check reads them all now.
        const std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::Load(file.string(), errors);
        std::string error;
        if (atlas && atlas->texture() && !atlas->texture()->Readable(error)) {
            errors.push_back(error);
        }
    }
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
        CheckScenes(root, errors);
        CheckTemplates(root, errors);
        CheckMaps(root, errors);
        CheckAnimation(root, errors);
    }
    ContentReachCheck::Run(Resources::Roots(), errors);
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

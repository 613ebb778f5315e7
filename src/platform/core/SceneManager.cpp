/*
 * Keeps the active scene, the build list and at most one pending scene switch. The static load
 * calls go to the current engine's manager and merely record a request; ProcessPendingSwitch
 * carries it out later, on its next call for a plain load and after a few frames of reported
 * progress for an asynchronous one. LoadNow reads the whole file before it touches the old scene,
 * so a file that fails to load leaves the current scene in place.
 */
#include "platform/core/SceneManager.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"

namespace df {
namespace {
// An asynchronous load reports this much per frame until it reaches kReadyProgress.
constexpr float kProgressPerFrame = 0.3f;
// Reported progress stops here until the switch has been carried out, then jumps to 1.
constexpr float kReadyProgress = 0.9f;
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(const std::string& nameOrFile) {
    Engine::Current().scenes().Request(nameOrFile, nullptr);
}

void SceneManager::LoadScene(int buildIndex) {
    SceneManager& s = Engine::Current().scenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.buildList_.size())) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    s.Request(s.buildList_[static_cast<size_t>(buildIndex)], nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrFile) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::Current().scenes().Request(nameOrFile, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    SceneManager& s = Engine::Current().scenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.buildList_.size())) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list");
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(s.buildList_[static_cast<size_t>(buildIndex)]);
}

const SceneInfo& SceneManager::GetActiveScene() {
    return Engine::Current().scenes().active_;
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    buildList_ = std::move(names);
}

// The names are gathered aside and swapped in only when the whole file is valid, so a failure
// leaves the previous build list in force.
bool SceneManager::LoadBuildList(std::vector<std::string>& errors) {
    const std::string file = Resources::Resolve("scenes/build.json", {});
    if (file.empty()) {
        errors.push_back("scenes/build.json: not found in the content folders");
        return false;
    }
    nlohmann::json doc;
    std::string error;
    if (!JsonFile::Read(file, doc, error)) {
        errors.push_back(error);
        return false;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        errors.push_back(file + ": needs a \"scenes\" list of scene names");
        return false;
    }
    std::vector<std::string> names;
    for (const auto& n : doc["scenes"]) {
        if (!n.is_string()) {
            errors.push_back(file + ": scenes: every entry must be a scene name");
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    buildList_ = std::move(names);
    return true;
}

std::string SceneManager::FindSceneFile(const std::string& nameOrFile) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Text that looks like a path is tried as a file first. If there is none, it is looked up
    // under scenes/ like a plain name.
    if (nameOrFile.find('/') != std::string::npos || nameOrFile.ends_with(".json")) {
        if (fs::is_regular_file(nameOrFile, ec)) {
            return nameOrFile;
        }
    }
    return Resources::Resolve("scenes/" + nameOrFile, {".json"});
}

// A replaced operation is marked done so that code waiting for it does not wait forever; isDone
// therefore does not prove that its scene was loaded.
void SceneManager::Request(const std::string& nameOrFile, std::shared_ptr<AsyncOperation> op) {
    if (pending_ && pending_->op && pending_->op != op) {
        pending_->op->isDone = true;  // superseded: the later request wins
    }
    pending_ = Pending{nameOrFile, std::move(op), engine_.frameCount()};
}

bool SceneManager::LoadNow(const std::string& nameOrFile, std::vector<std::string>& errors) {
    const std::string file = FindSceneFile(nameOrFile);
    if (file.empty()) {
        errors.push_back("scene \"" + nameOrFile +
                         "\" is neither in the build list nor a scene file");
        return false;
    }
    LoadedFile loaded;
    if (!SceneLoader::LoadScene(file, loaded, errors)) {
        return false;
    }
    // The order matters: systems hear of the unloading while the old objects still exist, and
    // active_ is set before Place, so code that runs during instantiation already sees the new
    // scene.
    for (auto& s : engine_.systems()) {
        s->OnSceneUnloading();
    }
    engine_.DestroySceneObjects();
    std::string name = loaded.sceneName;
    // Without a name in the file, the file name serves: "scenes/cave.json" becomes "cave".
    if (name.empty()) {
        name = std::filesystem::path(file).stem().string();
    }
    active_.name = name;
    active_.path = file;
    // -1 means not in the build list. The match is by scene name, not by path, and the last equal
    // entry wins.
    active_.buildIndex = -1;
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) {
            active_.buildIndex = static_cast<int>(i);
        }
    }
    Place(loaded);
    for (auto& s : engine_.systems()) {
        s->OnSceneLoaded();
    }
    return true;
}

void SceneManager::Place(const LoadedFile& file) {
    std::vector<const GameObject*> roots;
    for (const auto& r : file.roots) {
        roots.push_back(r.get());
    }
    engine_.InstantiateScene(roots);
}

void SceneManager::ProcessPendingSwitch() {
    if (!pending_) {
        return;
    }
    if (pending_->op) {
        AsyncOperation& op = *pending_->op;
        // The request's own frame counts as the first: requested in frame 10, the load reports 0.3
        // in frame 10, 0.6 in 11 and is ready in 12. While allowSceneActivation is false the
        // request stays pending at that point.
        const long frames = engine_.frameCount() - pending_->requestedFrame + 1;
        op.progress = std::min(kReadyProgress, kProgressPerFrame * static_cast<float>(frames));
        if (op.progress < kReadyProgress || !op.allowSceneActivation) {
            return;
        }
    }
    // Copied and cleared before loading, so a request made while the new scene starts up is kept
    // for a later call and not wiped out.
    Pending p = *pending_;
    pending_.reset();
    std::vector<std::string> errors;
    if (!LoadNow(p.target, errors)) {
        for (const std::string& e : errors) {
            Log::Error(e);
        }
        Log::Error("scene \"" + p.target + "\" could not be loaded; staying in \"" + active_.name +
                   "\"");
    }
    // Runs after a failed load too, so waiting code goes on in either case.
    if (p.op) {
        p.op->progress = 1;
        p.op->isDone = true;
    }
}

}  // namespace df

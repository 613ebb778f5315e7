/*
 * Loads animator controllers from JSON and answers lookups on them. Both Load calls go through
 * Entry, which resolves the path, reads and parses the file once and keeps the result, problems
 * included, until ClearCache. Parse has AnimatorControllerReader fill a new controller and returns
 * nullptr instead of a half-read one. After that the controller is shared as const, its warned_
 * set being the one part that still changes. Controller fields in scenes come in through
 * FieldTraits, which passes the problems on to the scene's error list.
 */
#include "platform/animation/AnimatorController.h"

#include <map>

#include "platform/animation/AnimatorControllerReader.h"
#include "platform/animation/AtlasSpriteSource.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace df {
namespace {

struct CacheEntry {
    AnimatorControllerPtr controller;
    std::vector<std::string> errors;
    bool logged = false;
};

// Keyed by resolved file, and by the asked path for paths that resolve to nothing.
std::map<std::string, CacheEntry>& Cache() {
    static std::map<std::string, CacheEntry> cache;
    return cache;
}

// A failed read is cached like a good one: controller stays null and errors holds the reasons, so
// a broken file is not read again on the next call. Map nodes do not move, so the reference holds
// while other entries are added, but ClearCache ends it.
CacheEntry& Entry(const std::string& path) {
    const std::string file = Resources::Resolve(path, {".json"});
    if (file.empty()) {
        // The path is resolved before this entry is looked up, so once it resolves to a file this
        // entry no longer matters.
        CacheEntry& e = Cache()["missing:" + path];
        if (e.errors.empty()) {
            e.errors.push_back("animator controller \"" + path +
                               "\" not found in the content folders");
        }
        return e;
    }
    auto [it, inserted] = Cache().try_emplace(file);
    if (inserted) {
        nlohmann::json doc;
        std::string error;
        if (JsonFile::Read(file, doc, error)) {
            it->second.controller = AnimatorController::Parse(
                doc, file, it->second.errors, std::make_shared<AtlasSpriteSource>());
        } else {
            it->second.errors.push_back(error);
        }
    }
    return it->second;
}

const std::vector<int> kNoTransitions;

}  // namespace

AnimatorControllerPtr AnimatorController::Load(const std::string& path,
                                               std::vector<std::string>& errors) {
    // Leaves logged alone, so the logging Load still reports these errors later.
    const CacheEntry& e = Entry(path);
    errors.insert(errors.end(), e.errors.begin(), e.errors.end());
    return e.controller;
}

AnimatorControllerPtr AnimatorController::Load(const std::string& path) {
    CacheEntry& e = Entry(path);
    // The flag belongs to the entry, so two paths that resolve to one file log its problems once
    // between them.
    if (!e.logged) {
        for (const std::string& error : e.errors) {
            Log::Error(error);
        }
        e.logged = true;
    }
    return e.controller;
}

AnimatorControllerPtr AnimatorController::Parse(const nlohmann::json& doc, const std::string& file,
                                                std::vector<std::string>& errors,
                                                std::shared_ptr<SpriteSource> sprites) {
    auto controller = std::make_shared<AnimatorController>();
    controller->file_ = file;
    // Without a source of its own, sprite frames come from the content's atlases.
    controller->sprites_ = sprites ? std::move(sprites) : std::make_shared<AtlasSpriteSource>();
    // The reader takes its sprite source from the controller, so sprites_ must be set before this.
    AnimatorControllerReader reader(file, errors, *controller->sprites_);
    if (!reader.Read(doc, *controller)) {
        return nullptr;
    }
    return controller;
}

void AnimatorController::ClearCache() {
    // Whoever holds a controller keeps it through the shared_ptr; the next Load reads the file
    // again into a new object.
    Cache().clear();
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    for (const AnimationClip& c : clips_) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

const AnimationClip* AnimatorController::ClipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(states_.size())) {
        return nullptr;
    }
    const int clip = states_[static_cast<size_t>(state)].clip;
    return clip == AnimatorState::kNoClip ? nullptr : &clips_[static_cast<size_t>(clip)];
}

const std::vector<int>& AnimatorController::TransitionsFrom(int state) const {
    // An index outside the list, such as -1, gets the shared empty list, so there is something to
    // return a reference to.
    if (state < 0 || state >= static_cast<int>(fromState_.size())) {
        return kNoTransitions;
    }
    return fromState_[static_cast<size_t>(state)];
}

void AnimatorController::WarnOnce(const std::string& key, const std::string& message) const {
    // The set lives in the shared controller, so a key warned about for one animator is silent for
    // the others.
    if (warned_.insert(key).second) {
        Log::Warning(message);
    }
}

bool FieldTraits<AnimatorControllerPtr>::Read(const nlohmann::json& j, AnimatorControllerPtr& v,
                                              const LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return true;
    }
    if (!j.is_string() || j.get<std::string>().empty()) {
        ctx.Error("expected an animator controller path, got " + j.dump());
        return false;
    }
    if (!Resources::IsContentPath(j.get<std::string>())) {
        ctx.Error("animator controller " + Resources::OutsideMessage(j.get<std::string>()));
        return false;
    }
    std::vector<std::string> errors;
    AnimatorControllerPtr controller = AnimatorController::Load(j.get<std::string>(), errors);
    if (!controller) {
        // The controller's own lines name its file; this one names the scene's place.
        ctx.Error("animator controller \"" + j.get<std::string>() + "\" cannot be used");
        if (ctx.errors) {
            ctx.errors->insert(ctx.errors->end(), errors.begin(), errors.end());
        }
        return false;
    }
    // v changes here and for null; a failed read leaves the old controller in place.
    v = std::move(controller);
    return true;
}

}  // namespace df

/*
 * Finds content files by short names and keeps the templates loaded from them in a cache.
 * LoadTemplate resolves the name to a file, looks that file up in the cache, and on a miss passes
 * it to the first registered loader whose extension matches, or else to SceneLoader. The outcome
 * is cached whether it succeeded or failed. Roots, loaders and cache share one state; the cache
 * owns the loaded objects, so pointers handed out last until Clear or SetRoots.
 */
#include "platform/core/Resources.h"

#include <filesystem>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace df {
namespace fs = std::filesystem;
namespace {

// One cached load. Its errors are kept so that asking again for a broken template reports them
// without reading the file again, and the loading flag exposes a template that reaches itself.
struct TemplateEntry {
    LoadedFile file;
    std::vector<std::string> errors;
    bool loading = false;
};

struct ResourceState {
    std::vector<std::string> roots = {DARTFALL_CONTENT_DIR, DARTFALL_GENERATED_DIR};
    // Keyed by resolved file, so a name with and without its extension shares one entry.
    std::map<std::string, std::unique_ptr<TemplateEntry>> templates;
    std::vector<std::pair<std::string, Resources::TemplateLoader>> loaders;
};

ResourceState& State() {
    static ResourceState s;
    return s;
}

bool IsFile(const fs::path& p) {
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    State().roots = std::move(roots);
    // Cached templates were named and keyed under the old roots, so they are dropped with them.
    Clear();
}

const std::vector<std::string>& Resources::Roots() {
    return State().roots;
}

std::string Resources::Resolve(const std::string& path,
                               const std::vector<std::string>& extensions) {
    if (path.empty()) {
        return "";
    }
    const fs::path given(path);
    if (given.is_absolute()) {
        if (IsFile(given)) {
            return given.lexically_normal().string();
        }
        for (const std::string& ext : extensions) {
            if (IsFile(path + ext)) {
                return fs::path(path + ext).lexically_normal().string();
            }
        }
        return "";
    }
    // Content paths never climb out of the content folders.
    for (const auto& part : given) {
        if (part == "..") {
            return "";
        }
    }
    static const char* kPrefixes[] = {"", "resources/", "templates/"};
    // Roots are the outer loop, so a match below "templates/" in the first root wins over a direct
    // match in the second. Within a folder, the name as given comes before any extension.
    for (const std::string& root : State().roots) {
        for (const char* prefix : kPrefixes) {
            const fs::path base = fs::path(root) / (std::string(prefix) + path);
            if (IsFile(base)) {
                return base.lexically_normal().string();
            }
            for (const std::string& ext : extensions) {
                // The extension is appended as text, so "door.v2" becomes "door.v2.json" and keeps
                // its own dot.
                const fs::path p = fs::path(base.string() + ext);
                if (IsFile(p)) {
                    return p.lexically_normal().string();
                }
            }
        }
    }
    return "";
}

bool Resources::IsInside(const std::string& file, const std::string& folder) {
    std::error_code ec;
    const fs::path f = fs::absolute(file, ec).lexically_normal();
    fs::path d = fs::absolute(folder, ec).lexically_normal();
    if (d.has_relative_path() && d.filename().empty()) {
        d = d.parent_path();  // "a/b/" names the folder "a/b"
    }
    // Whole path parts are compared, not text: "/a/contents/x" seen from "/a/content" is
    // "../contents/x" and so lies outside. The folder itself gives "." and does not count as
    // inside.
    const fs::path relative = f.lexically_relative(d);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool Resources::IsContentPath(const std::string& path) {
    const fs::path given(path);
    if (!given.is_absolute()) {
        for (const auto& part : given) {
            if (part == "..") {
                return false;
            }
        }
        // On Windows a path such as "C:door" or "/door" is not absolute yet still leaves the
        // content folders, so a drive or a leading slash is refused here.
        return !given.has_root_name() && !given.has_root_directory();
    }
    for (const std::string& root : State().roots) {
        if (IsInside(path, root)) {
            return true;
        }
    }
    return false;
}

std::string Resources::OutsideMessage(const std::string& path) {
    return "\"" + path + "\" leads outside the content folders";
}

void Resources::AddTemplateLoader(const std::string& extension, TemplateLoader loader) {
    State().loaders.emplace_back(extension, std::move(loader));
}

namespace {
std::vector<std::string> TemplateExtensions() {
    // This order is the search order, so a ".json" file is preferred to another format with the
    // same name in the same folder.
    std::vector<std::string> exts = {".json"};
    for (const auto& [ext, loader] : State().loaders) {
        exts.push_back(ext);
    }
    return exts;
}
}  // namespace

std::string Resources::TemplateKey(const std::string& path) {
    const std::string file = Resolve(path, TemplateExtensions());
    if (file.empty()) {
        return "";
    }
    // Identity must not depend on where the game is installed: key by the path below the root.
    for (const std::string& root : State().roots) {
        // The root is normalised like the resolved file so that the two texts can match. With root
        // "content", "content/templates/door.json" gets the key "templates/door.json".
        const std::string r = fs::path(root).lexically_normal().string();
        if (file.rfind(r, 0) == 0) {
            std::string rel = file.substr(r.size());
            while (!rel.empty() && rel[0] == '/') {
                rel.erase(0, 1);
            }
            return rel;
        }
    }
    // An absolute path that matches no root keeps its full path as the key.
    return file;
}

const GameObject* Resources::LoadTemplate(const std::string& path) {
    std::vector<std::string> errors;
    const GameObject* t = LoadTemplate(path, errors);
    for (const std::string& e : errors) {
        Log::Error(e);
    }
    return t;
}

const GameObject* Resources::LoadTemplate(const std::string& path,
                                          std::vector<std::string>& errors) {
    const std::string file = Resolve(path, TemplateExtensions());
    if (file.empty()) {
        errors.push_back("template \"" + path + "\" not found in the content folders");
        return nullptr;
    }
    // Map references stay valid when entries are added, so nested loads during this one do not
    // disturb it.
    auto& slot = State().templates[file];
    if (slot) {
        if (slot->loading) {
            errors.push_back(file + ": the template contains itself");
            return nullptr;
        }
        if (!slot->errors.empty()) {
            errors.insert(errors.end(), slot->errors.begin(), slot->errors.end());
            return nullptr;
        }
        return slot->file.roots.empty() ? nullptr : slot->file.roots.front().get();
    }
    // The entry must be in the cache and marked before the loader runs: a nested request for the
    // same file then finds it and reports the cycle instead of recursing without end.
    slot = std::make_unique<TemplateEntry>();
    TemplateEntry* entry = slot.get();
    entry->loading = true;
    bool handled = false;
    for (const auto& [ext, loader] : State().loaders) {
        if (file.size() > ext.size() &&
            file.compare(file.size() - ext.size(), ext.size(), ext) == 0) {
            // Success is judged by the errors collected; the loader's return value plays no part.
            loader(file, TemplateKey(path), entry->file, entry->errors);
            handled = true;
            break;
        }
    }
    if (!handled) {
        SceneLoader::LoadTemplate(file, TemplateKey(path), entry->file, entry->errors);
    }
    entry->loading = false;
    if (!entry->errors.empty()) {
        errors.insert(errors.end(), entry->errors.begin(), entry->errors.end());
        return nullptr;
    }
    if (entry->file.roots.empty()) {
        return nullptr;
    }
    GameObject* root = entry->file.roots.front().get();
    // Named as maps and code name it: the content path without its extension.
    std::string name = TemplateKey(path);
    // The dot counts only in the last path part: "templates/door.json" becomes "templates/door",
    // while "maps.v2/door" stays whole.
    if (const size_t dot = name.rfind('.');
        dot != std::string::npos && name.find('/', dot) == std::string::npos) {
        name.resize(dot);
    }
    root->SetOrigin(name, root->mapObjectId());
    return root;
}

Object* Resources::FindInTemplate(const std::string& path, int id) {
    std::vector<std::string> errors;
    // Loading first guarantees that the entry looked up below exists and is complete. Its errors
    // are dropped here, and the caller sees only nullptr.
    if (!LoadTemplate(path, errors)) {
        return nullptr;
    }
    const auto& entry = State().templates[Resolve(path, TemplateExtensions())];
    auto it = entry->file.ids.find(id);
    return it == entry->file.ids.end() ? nullptr : it->second;
}

void Resources::Clear() {
    // This must not run during a load, because LoadTemplate still holds a pointer to its entry.
    // The registered loaders and the roots are kept.
    State().templates.clear();
}

}  // namespace df

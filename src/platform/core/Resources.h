#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace df {

class GameObject;
class Object;
struct LoadedFile;

// Content by path. Paths are relative to the content folders (shipped content first, then
// what the build generates) and may omit their extension.
class Resources {
  public:
    // Replaces the content folders searched, in order.
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();

    // The file for a content path: tried as given and with each extension, under each root,
    // also below "resources/" and "templates/". Empty when nothing matches.
    static std::string Resolve(const std::string& path, const std::vector<std::string>& extensions);

    // Whether a content file may name `path`: a content path (relative, never climbing out
    // with "..") or a file inside one of the content folders. Every path that a scene,
    // template, map, tileset or sheet names is checked here, so content never leads the game
    // to a file elsewhere on the disk. Code may still load files from anywhere.
    static bool IsContentPath(const std::string& path);
    // Whether `file` lies inside `folder`, by their absolute, normalised parts (symbolic links
    // are the content author's own business and are not followed).
    static bool IsInside(const std::string& file, const std::string& folder);
    // The message for a path that fails IsContentPath.
    static std::string OutsideMessage(const std::string& path);

    // A template loaded from "<path>.json", cached; nullptr (and a log line) when it is missing
    // or broken.
    static const GameObject* LoadTemplate(const std::string& path);
    // The same, collecting load errors instead of logging them.
    static const GameObject* LoadTemplate(const std::string& path,
                                          std::vector<std::string>& errors);
    // An object or component of a loaded template by its id in the file.
    static Object* FindInTemplate(const std::string& path, int id);
    // The canonical key of a template path (resolved file), for identity and caching.
    static std::string TemplateKey(const std::string& path);

    // Other modules teach LoadTemplate to read more formats (Tiled maps): a loader fills `out`
    // with one root, giving its objects identities from `key`, and appends errors.
    using TemplateLoader = std::function<bool(const std::string& file, const std::string& key,
                                              LoadedFile& out, std::vector<std::string>& errors)>;
    static void AddTemplateLoader(const std::string& extension, TemplateLoader loader);

    // Drops every cached template (tests; content reload).
    static void Clear();
};

}  // namespace df

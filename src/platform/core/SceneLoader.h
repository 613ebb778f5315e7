#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace df {

class GameObject;
class Object;

// A scene or template file read into template objects (outside the world), with the ids the
// file gave them. Loading never stops at the first problem: every error is collected as
// "file: place: problem".
struct LoadedFile {
    std::string path;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::unordered_map<int, Object*> ids;
    std::string sceneName;
};

class SceneLoader {
  public:
    // A scene file: {"objects": [...]}.
    static bool LoadScene(const std::string& file, LoadedFile& out,
                          std::vector<std::string>& errors);
    // A template file: {"template": {...}}; `key` gives its objects stable identities.
    static bool LoadTemplate(const std::string& file, const std::string& key, LoadedFile& out,
                             std::vector<std::string>& errors);
    // Loads from JSON already in memory (tests, Tiled objects).
    static bool LoadObjects(const nlohmann::json& objects, const std::string& file, LoadedFile& out,
                            std::vector<std::string>& errors);

    // A deep copy of a template tree as another template (for placing templates in files).
    static std::unique_ptr<GameObject> CopyTemplate(const GameObject& source);

    // Reads "Class.field" overrides onto a placed copy; errors name `place`. `resolve` answers
    // references of the "#id" form (none by default: a placed template cannot see its file).
    using Resolver = std::function<Object*(const std::string& ref, std::string& error)>;
    static bool ApplyOverrides(GameObject& root, const nlohmann::json& overrides,
                               const std::string& file, const std::string& place,
                               std::vector<std::string>& errors, Resolver resolveLocal = {});

    // A stable positive identity for an object of a template file.
    static int StableId(const std::string& key, int idInFile);
};

}  // namespace df

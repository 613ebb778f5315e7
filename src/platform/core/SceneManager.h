#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace df {

class Engine;
struct LoadedFile;

// The progress of a scene load started with LoadSceneAsync. Progress climbs to 0.9 while the
// file is read and stays there until the switch; then it is 1 and isDone is set.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::string path;
};

// Scenes by name or build position. A request takes effect at the end of the frame and the
// last request of a frame wins; the code after the call still runs.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Game-facing helpers on the current engine.
    static void LoadScene(const std::string& nameOrFile);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrFile);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static const SceneInfo& GetActiveScene();

    void SetBuildList(std::vector<std::string> names);
    // Reads content/scenes/build.json; false (with an error) when it is missing or wrong.
    bool LoadBuildList(std::vector<std::string>& errors);
    const std::vector<std::string>& buildList() const { return buildList_; }
    // The file of a scene given by build-list name or as a path; empty when unknown.
    std::string FindSceneFile(const std::string& nameOrFile) const;

    void Request(const std::string& nameOrFile, std::shared_ptr<AsyncOperation> op);
    // Loads at once: the old scene goes, the new one is created and activated. On a broken
    // file the old scene stays and false is returned with the errors.
    bool LoadNow(const std::string& nameOrFile, std::vector<std::string>& errors);
    // Places a scene's objects in the world in file order and activates them.
    void Place(const LoadedFile& file);
    void ProcessPendingSwitch();
    const SceneInfo& active() const { return active_; }
    bool hasPendingSwitch() const { return pending_.has_value(); }

  private:
    struct Pending {
        std::string target;
        std::shared_ptr<AsyncOperation> op;
        long requestedFrame;
    };
    Engine& engine_;
    std::vector<std::string> buildList_;
    SceneInfo active_;
    std::optional<Pending> pending_;
};

}  // namespace df

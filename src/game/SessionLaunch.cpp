/*
 * Checks that a requested level or map file can be found, prepares the global state it needs and
 * loads the level scene. A failure returns false with a message in error, and the map is checked
 * before the game's state is touched. A static initializer at the end hands both entry functions
 * to GameHooks, so they are in place without an explicit call.
 */
#include "game/SessionLaunch.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "camera/CameraFollow.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/runtime/GameHooks.h"
#include "player/Player.h"
#include "services/LeaderBoardAchievements.h"
#include "session/GameManager.h"
#include "session/LevelManager.h"
#include "values/DefaultValue.h"
#include "values/GlobalValue.h"

namespace df {
namespace {

bool PlacePersistentObjects(std::string& error) {
    Engine& engine = Engine::Current();
    // A live DefaultValue is taken as the sign that the persistent objects exist, so entering
    // again does not instantiate them twice.
    if (DefaultValue::Instance) {
        engine.DontDestroyOnLoad(DefaultValue::Instance->gameObject());
        return true;
    }
    std::vector<std::string> errors;
    const GameObject* t = Resources::LoadTemplate(SessionLaunch::kPersistentObjects, errors);
    if (!t) {
        error = errors.empty() ? "the persistent objects template is missing" : errors.front();
        return false;
    }
    GameObject* o = engine.Instantiate(*t, Vector3::zero(), Quaternion::identity());
    engine.DontDestroyOnLoad(o);
    return true;
}

bool LoadLevelScene(std::string& error) {
    std::vector<std::string> errors;
    if (!Engine::Current().scenes().LoadNow(SessionLaunch::kLevelScene, errors)) {
        error = errors.empty() ? "the level scene does not load" : errors.front();
        return false;
    }
    return true;
}

// The numbers of the level maps in the content folders, in order, for a message that says
// which levels can be entered.
std::set<int> LaunchableLevelNumbers() {
    namespace fs = std::filesystem;
    const fs::path mapPath(LevelManager::kLevelMapPath);
    const std::string stem = mapPath.filename().string();  // "Level Map "
    // A set sorts by number and merges a level that is found under more than one root.
    std::set<int> numbers;
    for (const std::string& root : Resources::Roots()) {
        // With an error code a missing folder does not throw: the loop is skipped and the next
        // root is tried.
        std::error_code ec;
        for (fs::directory_iterator it(fs::path(root) / mapPath.parent_path(), ec), end;
             !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            const std::string name = file.stem().string();
            // The min keeps substr from throwing on a name shorter than the stem. "Level Map 12"
            // leaves "12", while a short name leaves nothing and is rejected below.
            const std::string digits = name.substr(std::min(name.size(), stem.size()));
            const bool isMap = file.extension() == ".tmj" || file.extension() == ".json";
            if (isMap && name.rfind(stem, 0) == 0 && !digits.empty() &&
                std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '9'; })) {
                numbers.insert(std::atoi(digits.c_str()));
            }
        }
    }
    return numbers;
}

std::string LaunchableLevelsText() {
    const std::set<int> numbers = LaunchableLevelNumbers();
    if (numbers.empty()) {
        return "no level has a map";
    }
    std::string list;
    for (int n : numbers) {
        list += (list.empty() ? "" : ", ") + std::to_string(n);
    }
    // Levels 1, 2 and 10 read "the levels with a map are 1, 2, 10".
    return (numbers.size() == 1 ? "the level with a map is " : "the levels with a map are ") + list;
}

}  // namespace

bool SessionLaunch::EnterLevel(const std::string& level, std::string& error) {
    const int n = std::atoi(level.c_str());
    const std::string map = LevelManager::kLevelMapPath + level;
    // Looked up by the text as typed, not by n: "07" needs a map whose name ends in 07.
    if (Resources::Resolve(map, {".tmj", ".json"}).empty()) {
        error = "level " + level + " has no map (looked for \"" + map + ".tmj\"); " +
                LaunchableLevelsText();
        return false;
    }
    if (!PlacePersistentObjects(error)) {
        return false;
    }
    // Set before the scene loads, so that what starts in the scene can already read it.
    GlobalValue::levelPlaying = n;
    // The map page's button tells the boards the level too; without it a finished level's
    // score went to the Forest board and no world's badge was given.
    if (LeaderBoardAchievements::Instance) {
        LeaderBoardAchievements::Instance->LevelWordNo = n;
    }
    return LoadLevelScene(error);
}

bool SessionLaunch::EnterMap(const std::string& file, std::string& error) {
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(file, ec).string();
    std::vector<std::string> errors;
    // Loaded only to prove that the map is readable; the result is dropped, and the override below
    // passes the path on.
    if (!Resources::LoadTemplate(absolute, errors)) {
        error = errors.empty() ? file + ": the map does not load" : errors.front();
        return false;
    }
    LevelManager::SetMapOverride(absolute);
    return LoadLevelScene(error);
}

void SessionLaunch::Register() {
    GameHooks::SetLevelEntry(&SessionLaunch::EnterLevel);
    GameHooks::SetMapEntry(&SessionLaunch::EnterMap);
}

namespace {
// The variable exists for its initializer, which registers the entries during static
// initialization.
const bool kRegistered [[maybe_unused]] = [] {
    SessionLaunch::Register();
    return true;
}();
}  // namespace

}  // namespace df

#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace df {

class Engine;

// What the game adds to the runner without the engine layer knowing the game: each game
// subsystem registers its part from a static initialiser.
class GameHooks {
  public:
    using TraceWriter = std::function<void(nlohmann::ordered_json& line)>;
    using ContentCheck = std::function<void(std::vector<std::string>& errors)>;
    // false with an error line when it cannot enter (no such level, a broken map).
    using Entry = std::function<bool(const std::string& argument, std::string& error)>;

    // Fills in fields of each frame's trace line (they start as null or empty).
    static void AddTraceWriter(TraceWriter writer);
    // The trace's field groups, in the order of their fields. A writer fills only the groups
    // the run asked for (--trace-fields; all of them by default).
    static const std::vector<std::string>& TraceGroups();
    static void SetTraceGroups(std::vector<std::string> groups);
    static bool TraceWants(const std::string& group);
    // A check --check-content runs; problems are "file: place: problem" lines.
    static void AddContentCheck(std::string name, ContentCheck check);
    // --level N and --map FILE: how the game enters a level. Runs after the opening scene
    // was set up, before the first frame.
    static void SetLevelEntry(Entry entry);
    static void SetMapEntry(Entry entry);
    // Runs once the engine and its systems exist, before any scene loads.
    static void AddStartup(std::function<void(Engine&)> startup);

    static const std::vector<TraceWriter>& traceWriters();
    static const std::vector<std::pair<std::string, ContentCheck>>& contentChecks();
    static const Entry& levelEntry();
    static const Entry& mapEntry();
    static const std::vector<std::function<void(Engine&)>>& startups();
};

}  // namespace df

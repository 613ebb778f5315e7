#pragma once

#include <string>

namespace df {

// How the command line enters a level or a map.
class SessionLaunch {
  public:
    static inline const std::string kPersistentObjects = "templates/session/PersistentObjects";
    static inline const std::string kLevelScene = "Playing";

    // As the level map does: levelPlaying = N, the persistent objects present, "Playing".
    static bool EnterLevel(const std::string& level, std::string& error);
    static bool EnterMap(const std::string& file, std::string& error);
    static void Register();
};

}  // namespace df

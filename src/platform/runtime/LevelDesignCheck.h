#pragma once

#include <string>
#include <vector>

namespace df {

struct TiledMap;

// What a level of the game (a "Level Map N" of the "Final Level" folder) needs beyond loading:
// a way to finish, checkpoints, its three scrolls, a camera that keeps to its tiles, and a
// dead zone under every pit, so that a fall ends in a respawn rather than an endless drop.
class LevelDesignCheck {
  public:
    static constexpr const char* kLevelFolder = "Final Level";
    static constexpr const char* kLevelPrefix = "Level Map ";
    static constexpr const char* kCheckpointTag = "Checkpoint";
    static constexpr const char* kDeadZoneTag = "DeadZone";
    static constexpr const char* kFinishClass = "GameFinishFlag";
    static constexpr const char* kScrollClass = "ScrollItem";
    static constexpr const char* kScrollIdProperty = "ScrollItem.ID";
    static constexpr int kScrolls = 3;
    static constexpr int kMinCheckpoints = 2;

    // True for the maps `--level N` loads.
    static bool IsLevel(const std::string& file);
    // Appends "file: place: problem" lines for a loaded level map.
    static void Run(const TiledMap& map, std::vector<std::string>& errors);
};

}  // namespace df

#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// Puts the level's map into the level scene when it is created.
class LevelManager : public Component {
  public:
    static inline Ref<LevelManager> Instance;
    static inline const std::string kLevelMapPath = "LevelMap/Final Level/Level Map ";

    Ref<GameObject> testLevelMap;

    void Awake() override;
    // Whether level `level` has a map in the content folders: the level map, the finish
    // panel's Next and the command line open only these.
    static bool HasMap(int level);
    // A map file given on the command line, placed instead of the numbered level.
    static void SetMapOverride(const std::string& file) { mapOverride_ = file; }
    // A stage of the stage reward: placed while no numbered level is played, so a retry of
    // the stage places it again and the level map's levels are untouched.
    static void SetStageMap(const std::string& path) { stageMap_ = path; }
    static const std::string& stageMap() { return stageMap_; }

    static void Reflect(Reflector<LevelManager>& r);

  private:
    static inline std::string mapOverride_;
    static inline std::string stageMap_;
};

}  // namespace df

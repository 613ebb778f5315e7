#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// A stage scene of the stage reward: it names its map and plays it in the one level scene,
// with the level scene's hero, menus and pool, so a stage never falls behind the levels.
class StageSceneLoader : public Component {
  public:
    static inline const std::string kLevelScene = "Playing";

    // Resource path of the stage's Tiled map, "LevelMap/Stages/…".
    std::string map;

    void Start() override;

    static void Reflect(Reflector<StageSceneLoader>& r);
};

}  // namespace df

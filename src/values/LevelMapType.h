/*
 * Describes a level map by its level type, controller and scene settings, and makes the most
 * recently awakened descriptor reachable through Instance.
 */
#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"

namespace df {

enum class LEVELTYPE { Normal = 0, BossFight = 1 };
enum class CONTROLLER { PLATFORM = 0, RUNNER = 1 };

// The descriptor on the root of each level map.
class LevelMapType : public Component {
  public:
    static inline Ref<LevelMapType> Instance;

    LEVELTYPE levelType = LEVELTYPE::Normal;
    bool playerNoLimitLife = false;
    CONTROLLER controllerType = CONTROLLER::PLATFORM;
    bool forceLoadScene = false;
    std::string sceneName = "story end game";

    // A later map's Awake replaces the earlier one, so Instance must not be read before a map has
    // awakened.
    void Awake() override { Instance = this; }

    static void Reflect(Reflector<LevelMapType>& r);
};

}  // namespace df

DF_ENUM_NAMES(df::LEVELTYPE, Normal, BossFight);
DF_ENUM_NAMES(df::CONTROLLER, PLATFORM, RUNNER);

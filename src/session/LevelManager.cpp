/*
 * Picks one map template when the scene wakes and instantiates it at the origin. The sources are
 * tried in a fixed order: the override file, the stage map while levelPlaying is -1, the numbered
 * level when a DefaultValue exists, and testLevelMap last. The first source whose condition holds
 * is final, so a failed load does not fall through to the next one.
 */
#include "session/LevelManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "values/DefaultValue.h"
#include "values/GlobalValue.h"
#include "values/LevelMapType.h"

namespace df {

void LevelManager::Reflect(Reflector<LevelManager>& r) {
    r.Field("testLevelMap", &LevelManager::testLevelMap);
}

bool LevelManager::HasMap(int level) {
    return !Resources::Resolve(kLevelMapPath + std::to_string(level), {".tmj"}).empty();
}

void LevelManager::Awake() {
    Instance = this;
    Engine& engine = Engine::Current();
    // A map already placed in the scene is kept and no second one is put over it. Instance is set
    // before this return, so the manager can still be reached.
    if (engine.FindObjectOfType<LevelMapType>()) {
        Log::Error("Notice: There are a Level on this scene!");
        return;
    }
    const GameObject* map = nullptr;
    if (!mapOverride_.empty()) {
        map = Resources::LoadTemplate(mapOverride_);
    } else if (GlobalValue::levelPlaying == -1 && !stageMap_.empty()) {
        map = Resources::LoadTemplate(stageMap_);
        if (!map) {
            Log::Error("the stage has no map at \"" + stageMap_ + "\"");
        }
    } else if (DefaultValue::Instance) {
        // Level 7 gives "LevelMap/Final Level/Level Map 7", the same stem that HasMap resolves
        // with ".tmj".
        const std::string path = kLevelMapPath + std::to_string(GlobalValue::levelPlaying);
        map = Resources::LoadTemplate(path);
        if (!map) {
            Log::Error("level " + std::to_string(GlobalValue::levelPlaying) + " has no map at \"" +
                       path + "\"");
        }
    } else if (testLevelMap) {
        map = testLevelMap.get();
    }
    // After a failed load map is null, and the scene goes on without a map.
    if (map) {
        engine.Instantiate(*map, Vector3::zero(), Quaternion::identity());
    }
}

DF_REGISTER_COMPONENT(LevelManager);

}  // namespace df

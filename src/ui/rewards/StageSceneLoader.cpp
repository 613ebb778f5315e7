/*
 * Passes a stage's map to LevelManager and then loads the shared level scene; with no map it logs
 * an error and stays put.
 */
#include "ui/rewards/StageSceneLoader.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "session/LevelManager.h"
#include "values/GlobalValue.h"

namespace df {

void StageSceneLoader::Reflect(Reflector<StageSceneLoader>& r) {
    r.Field("map", &StageSceneLoader::map);
}

void StageSceneLoader::Start() {
    if (map.empty()) {
        Log::Error(SceneManager::GetActiveScene().name + ": StageSceneLoader.map names no map");
        return;
    }
    // The same mark for an unnumbered level that StageRewardManager sets.
    GlobalValue::levelPlaying = -1;
    LevelManager::SetStageMap(map);
    SceneManager::LoadSceneAsync(kLevelScene);
}

DF_REGISTER_COMPONENT(StageSceneLoader);

}  // namespace df

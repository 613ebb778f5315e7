#include "session/QuickStart.h"

#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "session/GlobalValue.h"
#include "session/LevelManager.h"

namespace df {

void QuickStart::Start() {
    GlobalValue::SeedFirstRun();
    int level = GlobalValue::LevelHighest();
    // Past the last map there is nothing newer: replay the highest one that exists.
    while (
        level > 1 &&
        Resources::Resolve(LevelManager::kLevelMapPath + std::to_string(level), {".tmj"}).empty()) {
        --level;
    }
    GlobalValue::levelPlaying = level;
    SceneManager::LoadScene("Playing");
}

DF_REGISTER_COMPONENT(QuickStart);

}  // namespace df

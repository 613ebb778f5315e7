/*
 * Writes the caption of the level card once, choosing between a numbered level, a test map and a
 * named stage.
 */
#include "ui/Menu_StartScreen.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "session/LevelManager.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
// levelPlaying when a map is played without the level menus.
constexpr int kTestLevel = -1;
}  // namespace

void Menu_StartScreen::Reflect(Reflector<Menu_StartScreen>& r) {
    r.Field("worldTxt", &Menu_StartScreen::worldTxt);
}

std::string Menu_StartScreen::LevelCaption(int levelPlaying) {
    return levelPlaying == kTestLevel ? "TEST GAMEPLAY" : "LEVEL: " + std::to_string(levelPlaying);
}

// With no slash, find_last_of gives npos and adding 1 wraps to 0, so the whole name is kept;
// "maps/Coin Run" becomes "STAGE: Coin Run".
std::string Menu_StartScreen::StageCaption(const std::string& stageMap) {
    return "STAGE: " + stageMap.substr(stageMap.find_last_of('/') + 1);
}

void Menu_StartScreen::Start() {
    if (!worldTxt) {
        return;
    }
    // Both tests are needed: a stage map left set must not rename a numbered level.
    const bool stage = GlobalValue::levelPlaying == kTestLevel && !LevelManager::stageMap().empty();
    worldTxt->SetText(stage ? StageCaption(LevelManager::stageMap())
                            : LevelCaption(GlobalValue::levelPlaying));
}

DF_REGISTER_COMPONENT(Menu_StartScreen);

}  // namespace df

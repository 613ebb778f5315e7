/*
 * Shows one level button and starts its level. Start compares levelNumber with the highest level
 * reached and asks HasLevel whether there is something to load, then sets the lock, open, pass and
 * star objects to match. A press goes through Enter, which refuses a level without a map and
 * otherwise records the number in GlobalValue::levelPlaying. The load then runs through
 * MainMenuHomeScene if there is one, or straight through SceneManager.
 */
#include "ui/MainMenu_Level.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/LeaderBoardAchievements.h"
#include "session/LevelManager.h"
#include "ui/MainMenuHomeScene.h"
#include "values/GlobalValue.h"

namespace df {
void MainMenu_Level::Reflect(Reflector<MainMenu_Level>& r) {
    r.Field("loadSceneManual", &MainMenu_Level::loadSceneManual);
    r.Field("loadSceneManualName", &MainMenu_Level::loadSceneManualName);
    r.Field("levelNumber", &MainMenu_Level::levelNumber);
    r.Field("imgLock", &MainMenu_Level::imgLock);
    r.Field("imgOpen", &MainMenu_Level::imgOpen);
    r.Field("imgPass", &MainMenu_Level::imgPass);
    r.Field("rotateFX", &MainMenu_Level::rotateFX);
    r.Field("TextLevel", &MainMenu_Level::TextLevel);
    r.Field("disableStarGroup", &MainMenu_Level::disableStarGroup);
    r.Field("StarGroup", &MainMenu_Level::StarGroup);
    r.Field("Star1", &MainMenu_Level::Star1);
    r.Field("Star2", &MainMenu_Level::Star2);
    r.Field("Star3", &MainMenu_Level::Star3);
    r.Field("comingSoon", &MainMenu_Level::comingSoon);
    r.Operation("LoadScene", &MainMenu_Level::LoadScene);
    r.Operation("LoadSceneAfterStory", &MainMenu_Level::LoadSceneAfterStory);
}

bool MainMenu_Level::HasLevel() const {
    // A button with its own scene needs no map, so the map lookup is skipped and it counts as
    // playable.
    if (loadSceneManual) {
        return true;
    }
    return LevelManager::HasMap(levelNumber);
}

void MainMenu_Level::Start() {
    const int highest = GlobalValue::LevelHighest();
    // With highest at 5, level 4 shows as passed, level 5 as open with the rotating effect, and
    // level 6 as locked.
    const bool unlocked = levelNumber <= highest;
    const bool playable = HasLevel();
    // Everything is switched off first, so the branches below need only turn on what applies.
    GameObject::SetActive(imgLock, false);
    GameObject::SetActive(imgOpen, false);
    GameObject::SetActive(imgPass, false);
    GameObject::SetActive(rotateFX, false);
    GameObject::SetActive(comingSoon, false);
    if (auto* anim = GetComponent<Animator>()) {
        // Only the button of the highest level reached is animated, and only if it can be played.
        anim->SetEnabled(levelNumber == highest && playable);
    }
    if (auto* button = GetComponent<ui::Button>()) {
        button->SetInteractable(unlocked && playable);
    }
    GameObject* text = TextLevel ? TextLevel->gameObject() : nullptr;
    if (unlocked && playable) {
        if (TextLevel) {
            TextLevel->SetText(std::to_string(levelNumber));
            text->SetActive(true);
        }
        GameObject::SetActive(StarGroup, !disableStarGroup);
        GameObject::SetActive(imgOpen, levelNumber == highest);
        GameObject::SetActive(rotateFX, levelNumber == highest);
        GameObject::SetActive(imgPass, levelNumber < highest);
    } else {
        // Covers two cases: a level not reached yet, and one reached but without a map. Only the
        // second shows comingSoon, since unlocked is then true.
        if (text) {
            text->SetActive(false);
        }
        GameObject::SetActive(imgLock, true);
        GameObject::SetActive(StarGroup, false);
        // Reached, but its map is not shipped: locked, with a word why.
        GameObject::SetActive(comingSoon, unlocked);
    }
    const bool stars[] = {GlobalValue::IsScrollLevelAte(levelNumber, 1),
                          GlobalValue::IsScrollLevelAte(levelNumber, 2),
                          GlobalValue::IsScrollLevelAte(levelNumber, 3)};
    GameObject::SetActive(Star1, stars[0]);
    GameObject::SetActive(Star2, stars[1]);
    GameObject::SetActive(Star3, stars[2]);
    // Has the last word on the group: it shows only if at least one star was collected, replacing
    // the value set above. With disableStarGroup the group stays hidden, as both branches left it.
    if (!disableStarGroup) {
        GameObject::SetActive(StarGroup, stars[0] || stars[1] || stars[2]);
    }
}

// The shared gate of both load operations. It checks the map again rather than relying on the
// button being disabled, and changes nothing when it answers false.
bool MainMenu_Level::Enter() {
    if (!HasLevel()) {
        Log::Warning("Level " + std::to_string(levelNumber) + " has no map yet");
        return false;
    }
    LeaderBoardAchievements* board = LeaderBoardAchievements::Instance.get();
    if (board) {
        board->LevelWordNo = levelNumber;
    }
    Log::Info("LevelEntered :" + std::to_string(levelNumber) +
              "and LB No : " + (board ? std::to_string(board->LevelWordNo) : std::string("-")));
    // Set before the caller starts the load, so the number is already in place when the new scene
    // comes up.
    GlobalValue::levelPlaying = levelNumber;
    return true;
}

void MainMenu_Level::LoadScene() {
    if (!Enter()) {
        return;
    }
    // A manual button loads its own named scene; the others share kLevelScene and differ only by
    // levelPlaying.
    const std::string& scene = loadSceneManual ? loadSceneManualName : kLevelScene;
    if (MainMenuHomeScene::Instance) {
        MainMenuHomeScene::Instance->LoadScene(scene);
    } else {
        // Without a home screen the scene still loads, but with no loading panel.
        SceneManager::LoadSceneAsync(scene);
    }
}

// Passes the same gate as LoadScene, then uses the home screen's direct load, which shows no
// progress.
void MainMenu_Level::LoadSceneAfterStory() {
    if (!Enter()) {
        return;
    }
    if (MainMenuHomeScene::Instance) {
        MainMenuHomeScene::Instance->LoadSceneAfterStory(kLevelScene);
    } else {
        SceneManager::LoadSceneAsync(kLevelScene);
    }
}

DF_REGISTER_COMPONENT(MainMenu_Level);

}  // namespace df

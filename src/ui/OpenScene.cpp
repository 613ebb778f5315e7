/*
 * Opens a named scene after marking that no numbered level is being played.
 */
#include "ui/OpenScene.h"

#include "platform/core/SceneManager.h"
#include "ui/MainMenuHomeScene.h"
#include "values/GlobalValue.h"

namespace df {

void OpenScene::Reflect(Reflector<OpenScene>& r) {
    r.Field("sceneName", &OpenScene::sceneName);
    r.Operation("Open", &OpenScene::Open);
}

void OpenScene::Open() {
    // Set before loading so the new scene already sees -1, which Menu_StartScreen treats as a test
    // level.
    GlobalValue::levelPlaying = -1;
    if (MainMenuHomeScene::Instance) {
        MainMenuHomeScene::Instance->LoadScene(sceneName);
    } else {
        SceneManager::LoadSceneAsync(sceneName);
    }
}

DF_REGISTER_COMPONENT(OpenScene);

}  // namespace df

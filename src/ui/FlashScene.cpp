#include "ui/FlashScene.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/MenuManager.h"

namespace df {

void FlashScene::Reflect(Reflector<FlashScene>& r) {
    r.Field("sceneLoad", &FlashScene::sceneLoad);
    r.Field("delay", &FlashScene::delay);
    r.Field("slider", &FlashScene::slider);
    r.Field("progressText", &FlashScene::progressText);
}

void FlashScene::Start() {
    StartRoutine(OpenCo());
}

// The home screen loads during the pause, held back until the bar is full: the bar shows the
// load's progress, paced by the pause so that it can be read (the load alone takes a few
// frames).
Routine FlashScene::OpenCo() {
    const std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(sceneLoad);
    op->allowSceneActivation = false;
    float elapsed = 0;
    while (true) {
        const float paced = delay > 0 ? elapsed / delay : 1;
        const float shown = Mathf::Min(MenuManager::LoadingFraction(op->progress), paced);
        if (slider) {
            slider->SetValue(shown);
        }
        if (progressText) {
            progressText->SetText(MenuManager::LoadingLabel(shown));
        }
        co_await NextFrame();  // drawn once, the full bar too
        if (shown >= 1) {
            break;
        }
        elapsed += Time::deltaTime();
    }
    op->allowSceneActivation = true;
}

DF_REGISTER_COMPONENT(FlashScene);

}  // namespace df

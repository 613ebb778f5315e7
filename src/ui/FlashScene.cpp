#include "ui/FlashScene.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/SceneLoading.h"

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

Routine FlashScene::OpenCo() {
    co_await WaitForSeconds(delay);
    StartRoutine(SceneLoading::LoadCo(sceneLoad, slider, progressText));
}

DF_REGISTER_COMPONENT(FlashScene);

}  // namespace df

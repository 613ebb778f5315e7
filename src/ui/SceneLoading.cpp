/*
 * Loads a scene in the background and refreshes the optional bar and label once a frame until it
 * is done.
 */
#include "ui/SceneLoading.h"

#include <memory>

#include "platform/core/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/MenuManager.h"

namespace df {

// Parameters are taken by value because the routine outlives the call that starts it.
Routine SceneLoading::LoadCo(std::string name, Ref<ui::Slider> slider, Ref<ui::Text> progressText) {
    const std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(name);
    while (!op->isDone) {
        const float p = MenuManager::LoadingFraction(op->progress);
        if (slider) {
            slider->SetValue(p);
        }
        if (progressText) {
            progressText->SetText(MenuManager::LoadingLabel(p));
        }
        co_await NextFrame();
    }
}

}  // namespace df

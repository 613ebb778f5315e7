/*
 * Switches one help panel on and off through two operations registered by name; while no panel is
 * assigned, both calls do nothing.
 */
#include "ui/MainMenuHelper.h"

#include "platform/core/GameObject.h"

namespace df {

void MainMenuHelper::Reflect(Reflector<MainMenuHelper>& r) {
    r.Field("Helper", &MainMenuHelper::Helper);
    r.Operation("ShowHelper", &MainMenuHelper::ShowHelper);
    r.Operation("HideHelper", &MainMenuHelper::HideHelper);
}

void MainMenuHelper::ShowHelper() {
    if (Helper) {
        Helper->SetActive(true);
    }
}

void MainMenuHelper::HideHelper() {
    if (Helper) {
        Helper->SetActive(false);
    }
}

DF_REGISTER_COMPONENT(MainMenuHelper);

}  // namespace df

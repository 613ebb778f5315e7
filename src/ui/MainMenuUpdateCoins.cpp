/*
 * Copies the saved coin balance into a text on each update, so spending elsewhere shows without an
 * event; an unset text is skipped.
 */
#include "ui/MainMenuUpdateCoins.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "values/GlobalValue.h"

namespace df {

void MainMenuUpdateCoins::Reflect(Reflector<MainMenuUpdateCoins>& r) {
    r.Field("coins", &MainMenuUpdateCoins::coins);
}

void MainMenuUpdateCoins::Update() {
    if (coins) {
        coins->SetText(std::to_string(GlobalValue::SavedCoins()));
    }
}

DF_REGISTER_COMPONENT(MainMenuUpdateCoins);

}  // namespace df

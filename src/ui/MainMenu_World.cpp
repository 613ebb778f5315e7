/*
 * Shuts a world button if the player has not got that far yet. The check runs once, in Start, and
 * compares the button's number with the stored progress.
 */
#include "ui/MainMenu_World.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Button.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
constexpr int kAbsentWorldReached = 1;
constexpr int kLevelsPerWorld = 10;
}  // namespace

void MainMenu_World::Reflect(Reflector<MainMenu_World>& r) {
    r.Field("worldNumber", &MainMenu_World::worldNumber);
    r.Field("Locked", &MainMenu_World::Locked);
}

void MainMenu_World::Start() {
    // A save from before winning a world stored its world keeps the world its levels reach.
    const int reached =
        std::max(PersistentStore::Instance().GetInt(GlobalValue::WorldReached, kAbsentWorldReached),
                 (GlobalValue::LevelHighest() - 1) / kLevelsPerWorld + 1);
    // With ten levels to a world, a highest level of 10 gives world 1 and 11 gives world 2; the
    // larger of this and the stored world counts.
    const bool locked = worldNumber > reached;
    if (Locked) {
        Locked->SetActive(locked);
    }
    if (locked) {
        if (auto* button = GetComponent<ui::Button>()) {
            button->SetInteractable(false);
        }
    }
}

DF_REGISTER_COMPONENT(MainMenu_World);

}  // namespace df

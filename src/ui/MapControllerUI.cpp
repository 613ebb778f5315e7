/*
 * Pages the level map sideways by moving one wide panel in steps, and swaps the music while the
 * map is open. Enabling the map picks a page and places the panel at once; the next and previous
 * buttons go through a coroutine that moves it under a black fade. currentPos (from 0) and newPosX
 * describe the same page and must change together, as the dots read one and the panel the other.
 */
#include "ui/MapControllerUI.h"

#include <algorithm>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "sound/SoundManager.h"
#include "ui/BlackScreenSprite.h"
#include "ui/PageDots.h"
#include "values/GlobalValue.h"

namespace df {
void MapControllerUI::Reflect(Reflector<MapControllerUI>& r) {
    r.Field("BlockLevel", &MapControllerUI::BlockLevel);
    r.Field("howManyBlocks", &MapControllerUI::howManyBlocks);
    r.Field("step", &MapControllerUI::step);
    r.Field("levelPerBlock", &MapControllerUI::levelPerBlock);
    r.Field("Dots", &MapControllerUI::Dots);
    r.Field("music", &MapControllerUI::music);
    r.Field("btnNext", &MapControllerUI::btnNext);
    r.Field("btnPre", &MapControllerUI::btnPre);
    r.Field("allowPressButton", &MapControllerUI::allowPressButton);
    r.Operation("Next", &MapControllerUI::Next);
    r.Operation("Pre", &MapControllerUI::Pre);
    r.Operation("UnlockAllLevels", &MapControllerUI::UnlockAllLevels);
}

int MapControllerUI::PageOfLevel(int levelHighest, int levelPerBlock, int howManyBlocks) {
    // Guards the division against a block size of 0. The block count gets the same floor below,
    // since std::clamp needs an upper bound no lower than its lower one.
    const int perPage = std::max(1, levelPerBlock);
    // A damaged store (a level below 1) still opens on the first page, not before it.
    return std::clamp(levelHighest / perPage + 1, 1, std::max(1, howManyBlocks));
}

void MapControllerUI::OnEnable() {
    SoundManager::PlayMusic(music, true);
    Log::Warning("ON ENALBE");
    // A page turn cut short by closing the map must not leave its buttons dead.
    allowPressButton = true;
    ShowPage(PageOfLevel(GlobalValue::LevelHighest(), levelPerBlock, howManyBlocks));
}

void MapControllerUI::Start() {
    RefreshDots();
}

void MapControllerUI::OnDisable() {
    if (SoundManager::Instance) {
        SoundManager::PlayMusic(SoundManager::Instance->musicsGame, true);
    }
}

float MapControllerUI::LastPagePos() const {
    // Later pages are reached by moving the panel left, so offsets are negative: 3 blocks of 720
    // give -1440 for the last page, and a single block gives 0.
    return -step * static_cast<float>(std::max(1, howManyBlocks) - 1);
}

void MapControllerUI::ShowPage(int page) {
    currentPos = page - 1;
    newPosX = Mathf::Clamp(-step * static_cast<float>(page - 1), LastPagePos(), 0.0f);
    MovePanel();
    RefreshDots();
}

void MapControllerUI::MovePanel() {
    if (BlockLevel) {
        BlockLevel->anchoredPosition.x = newPosX;
    }
}

void MapControllerUI::RefreshDots() {
    PageDots::Refresh(Dots, currentPos, howManyBlocks, btnNext.get(), btnPre.get());
}

void MapControllerUI::Next() {
    if (allowPressButton) {
        StartRoutine(MoveCo(+1));
    }
}

void MapControllerUI::Pre() {
    if (allowPressButton) {
        StartRoutine(MoveCo(-1));
    }
}

Routine MapControllerUI::MoveCo(int direction) {
    // Set before the wait so that a second press cannot start another turn during the fade; both
    // exits below must set it back.
    allowPressButton = false;
    SoundManager::Click();
    const float edge = direction > 0 ? LastPagePos() : 0.0f;
    // On the first or last page the turn ends here, with the click played but no fade.
    if (direction > 0 ? newPosX <= edge : newPosX >= edge) {
        allowPressButton = true;
        co_return;
    }
    currentPos += direction;
    newPosX = Mathf::Clamp(newPosX - static_cast<float>(direction) * step, LastPagePos(), 0.0f);
    if (BlackScreenSprite::instance) {
        BlackScreenSprite::instance->Show(kPageFade);
    }
    co_await WaitForSeconds(kPageFade);
    // The panel jumps only once the fade time has passed, so the black screen hides the move.
    MovePanel();
    if (BlackScreenSprite::instance) {
        BlackScreenSprite::instance->Hide(kPageFade);
    }
    RefreshDots();
    allowPressButton = true;
}

void MapControllerUI::UnlockAllLevels() {
    // The map reads the highest level when it is enabled, so the scene is loaded again to show the
    // new value.
    GlobalValue::SetLevelHighest(GlobalValue::LevelHighest() + kUnlockAllStep);
    const SceneInfo& scene = SceneManager::GetActiveScene();
    if (scene.buildIndex >= 0) {
        SceneManager::LoadScene(scene.buildIndex);
    } else {
        SceneManager::LoadScene(scene.path.empty() ? scene.name : scene.path);
    }
    SoundManager::Click();
}

DF_REGISTER_COMPONENT(MapControllerUI);

}  // namespace df

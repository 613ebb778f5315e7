/*
 * Pages a strip of blocks sideways by shifting its anchored x position one step at a time. Next
 * and Pre both go through Turn, which keeps newPosX and currentPos in line and then has the dots
 * and arrow buttons refreshed. OnEnable only starts the music, so the page survives closing and
 * reopening.
 */
#include "ui/CharacterSwitch.h"

#include <algorithm>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "sound/SoundManager.h"
#include "ui/PageDots.h"

namespace df {
void CharacterSwitch::Reflect(Reflector<CharacterSwitch>& r) {
    r.Field("BlockLevel", &CharacterSwitch::BlockLevel);
    r.Field("howManyBlocks", &CharacterSwitch::howManyBlocks);
    r.Field("step", &CharacterSwitch::step);
    r.Field("Dots", &CharacterSwitch::Dots);
    r.Field("music", &CharacterSwitch::music);
    r.Field("btnNext", &CharacterSwitch::btnNext);
    r.Field("btnPre", &CharacterSwitch::btnPre);
    r.Field("allowPressButton", &CharacterSwitch::allowPressButton);
    r.Operation("Next", &CharacterSwitch::Next);
    r.Operation("Pre", &CharacterSwitch::Pre);
}

void CharacterSwitch::OnEnable() {
    SoundManager::PlayMusic(music, true);
    Log::Warning("ON ENALBE");
}

void CharacterSwitch::Start() {
    RefreshDots();
}

float CharacterSwitch::LastPagePos() const {
    // Pages lie to the left of zero: three blocks of 720 put the last one at -1440. Counting at
    // least one block keeps the result from going above zero, which would turn the clamp range in
    // Turn around.
    return -step * static_cast<float>(std::max(1, howManyBlocks) - 1);
}

void CharacterSwitch::Next() {
    if (allowPressButton) {
        Turn(+1);
        SoundManager::Click();
    }
}

void CharacterSwitch::Pre() {
    if (allowPressButton) {
        Turn(-1);
        SoundManager::Click();
    }
}

void CharacterSwitch::Turn(int direction) {
    allowPressButton = false;
    const float edge = direction > 0 ? LastPagePos() : 0.0f;
    // Moving on makes newPosX smaller, so the test flips with the direction. From 0, Next gives
    // -720 and page 1; at -1440 it changes nothing, though the click still sounds.
    const bool atEdge = direction > 0 ? newPosX <= edge : newPosX >= edge;
    if (!atEdge) {
        currentPos += direction;
        newPosX = Mathf::Clamp(newPosX - static_cast<float>(direction) * step, LastPagePos(), 0.0f);
        if (BlockLevel) {
            BlockLevel->anchoredPosition.x = newPosX;
        }
        RefreshDots();
    }
    allowPressButton = true;
}

void CharacterSwitch::RefreshDots() {
    PageDots::Refresh(Dots, currentPos, howManyBlocks, btnNext.get(), btnPre.get());
}

DF_REGISTER_COMPONENT(CharacterSwitch);

}  // namespace df

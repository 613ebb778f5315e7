/*
 * Plays a comic page by page and then loads the next scene. PlayCo walks sceneDatas, showing each
 * panel, writing its caption and waiting out its length, then fades to black and calls LoadScene.
 * Skip cuts that short and goes straight to the same LoadScene.
 */
#include "ui/StoryComic.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"
#include "ui/BlackScreenUI.h"
#include "ui/CaptionWrap.h"
#include "ui/SceneLoading.h"
#include "ui/TextTyper.h"

namespace df {
void StoryComic::Reflect(Reflector<StoryComic>& r) {
    r.Field("anim", &StoryComic::anim);
    r.Field("textTyper", &StoryComic::textTyper);
    r.Field("textObj", &StoryComic::textObj);
    r.Field("animNextScene", &StoryComic::animNextScene);
    r.Field("delay", &StoryComic::delay);
    r.Field("nextSceneName", &StoryComic::nextSceneName);
    r.Field("LoadingObj", &StoryComic::LoadingObj);
    r.Field("backgroundMusic", &StoryComic::backgroundMusic);
    r.Field("sceneDatas", &StoryComic::sceneDatas);
    r.Field("slider", &StoryComic::slider);
    r.Field("progressText", &StoryComic::progressText);
    r.Operation("Skip", &StoryComic::Skip);
    r.Operation("LoadScene", &StoryComic::LoadScene);
}

void StoryComic::Start() {
    StartRoutine(PlayCo());
}

Routine StoryComic::PlayCo() {
    SoundManager::PlayMusic(backgroundMusic, kBackgroundMusicVolume);
    GameObject::SetActive(textObj, false);
    GameObject::SetActive(LoadingObj, false);
    co_await WaitForSeconds(delay);
    GameObject::SetActive(textObj, true);
    // Shown panels are not hidden again. With a delay of 1 s and two pages of 3 s, the fade starts
    // at 7 s and loading at 9 s.
    for (const SceneData& page : sceneDatas) {
        // The panel first: its caption types only while it is shown.
        GameObject::SetActive(page.activeObj, true);
        ShowCaption(page);
        if (anim) {
            anim->SetTrigger(animNextScene);
        }
        SoundManager::PlaySfx(page.sound);
        if (page.stopBackgroundMusic) {
            // Nothing in this loop resumes the music, so it stays paused for the later pages as
            // well.
            SoundManager::PauseMusic(true);
        }
        co_await WaitForSeconds(page.sceneLengthTime);
    }
    if (BlackScreenUI::instance) {
        BlackScreenUI::instance->Show(kFadeOut);
        // Waits as long as the fade lasts, so loading starts once the fade has had its full time.
        co_await WaitForSeconds(kFadeOut);
    }
    LoadScene();
}

ui::Text* StoryComic::CaptionOf(const SceneData& page) const {
    if (page.activeObj) {
        if (ui::Text* own = page.activeObj->GetComponentInChildren<ui::Text>(true)) {
            return own;
        }
    }
    // May be null when no shared caption is set; ShowCaption then writes nothing.
    return textTyper.get();
}

void StoryComic::ShowCaption(const SceneData& page) {
    ui::Text* caption = CaptionOf(page);
    if (!caption) {
        return;
    }
    // Fitted before the branch, so typed and plain captions get the same text.
    const std::string text = CaptionWrap::Fit(*caption, page.message);
    if (auto* typer = caption->GetComponent<TextTyper>()) {
        typer->Reset(text);
    } else {
        caption->SetText(text);
    }
}

void StoryComic::LoadScene() {
    GameObject::SetActive(LoadingObj, true);
    StartRoutine(SceneLoading::LoadCo(nextSceneName, slider, progressText));
}

void StoryComic::Skip() {
    // Must come before LoadScene, whose loading routine runs on this component and would be
    // stopped too. Without it PlayCo would go on and load the scene a second time.
    StopAllRoutines();
    LoadScene();
}

DF_REGISTER_COMPONENT(StoryComic);

}  // namespace df

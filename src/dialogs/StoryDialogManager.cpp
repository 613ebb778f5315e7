/*
 * Plays a fixed list of story lines by itself, beginning at Start. Next completes a line still
 * typing, or else swaps the bubble for the next line's, and after the last line it goes to
 * SkipByButton. That starts CloseCo, which waits and then shows the map view.
 */
#include "dialogs/StoryDialogManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/TextTyper.h"

namespace df {

void StoryDialogManager::Reflect(Reflector<StoryDialogManager>& r) {
    r.Field("storyDialogs", &StoryDialogManager::storyDialogs);
    r.Field("Container", &StoryDialogManager::Container);
    r.Field("LeftDialog", &StoryDialogManager::LeftDialog);
    r.Field("RightDialog", &StoryDialogManager::RightDialog);
    r.Field("MapView", &StoryDialogManager::MapView);
    r.Operation("Next", &StoryDialogManager::Next);
    r.Operation("SkipByButton", &StoryDialogManager::SkipByButton);
}

void StoryDialogManager::Start() {
    Next();
}

void StoryDialogManager::Next() {
    if (currentDialogue && currentDialogue->isTyping()) {
        currentDialogue->ShowAll();
        return;
    }
    // The index is one past the line on screen, so the last line stays up until a further tap. An
    // empty list closes straight from Start.
    if (currentDialog >= static_cast<int>(storyDialogs.size())) {
        SkipByButton();
        return;
    }
    const StoryDialogs& line = storyDialogs[currentDialog];
    // Removed before the template check, so a line without a bubble template leaves the screen
    // empty instead of keeping the old text.
    if (currentDialogue) {
        Engine::Current().Destroy(currentDialogue->gameObject());
        currentDialogue = nullptr;
    }
    const Ref<TextTyper>& bubble = line.IsLeft ? LeftDialog : RightDialog;
    if (bubble) {
        Transform* parent = Container ? &Container->transform() : transform();
        GameObject* copy = Engine::Current().Instantiate(*bubble->gameObject(), parent, false);
        currentDialogue = copy->GetComponent<TextTyper>();
        if (currentDialogue) {
            currentDialogue->textComp = line.messages;
        }
    }
    currentDialog += 1;
}

void StoryDialogManager::SkipByButton() {
    // One closing is enough: further taps while it waits change nothing.
    if (closing_) {
        return;
    }
    // Set before the routine starts and not reset, so the closing happens once for this object.
    closing_ = true;
    StartRoutine(CloseCo());
}

Routine StoryDialogManager::CloseCo() {
    co_await WaitForSeconds(kCloseWait);
    Log::Error("All Complete Skip Apply");
    // Only the first entry is activated; with an empty list nothing is shown.
    if (!MapView.empty()) {
        GameObject::SetActive(MapView.front(), true);
    }
}

DF_REGISTER_COMPONENT(StoryDialogManager);

}  // namespace df

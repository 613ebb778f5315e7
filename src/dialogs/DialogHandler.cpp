/*
 * Shows one text bubble as soon as it starts, then waits for a button. Start calls Next, whose
 * first run creates the bubble; a second Next or a Skip passes the request to the dialog manager,
 * if there is one, and destroys this object. The text, side and sound have to be in place before
 * Start.
 */
#include "dialogs/DialogHandler.h"

#include "dialogs/DialogManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "sound/SoundManager.h"
#include "ui/TextTyper.h"

namespace df {

void DialogHandler::Reflect(Reflector<DialogHandler>& r) {
    r.Field("RightDialog", &DialogHandler::RightDialog);
    r.Field("LeftDialog", &DialogHandler::LeftDialog);
    r.Field("nextSound", &DialogHandler::nextSound);
    r.Field("skipSound", &DialogHandler::skipSound);
    r.Field("messageContainer", &DialogHandler::messageContainer);
    r.Field("isRightTop", &DialogHandler::isRightTop);
    r.Field("messages", &DialogHandler::messages);
    r.Field("soundMessages", &DialogHandler::soundMessages);
    r.Operation("Next", &DialogHandler::Next);
    r.Operation("Skip", &DialogHandler::Skip);
}

void DialogHandler::Start() {
    Next();
}

void DialogHandler::Init(const std::string& message, bool rightTop, const AudioClipPtr& sound) {
    messages = message;
    isRightTop = rightTop;
    soundMessages = sound;
}

void DialogHandler::Next() {
    // The counter tells the two uses apart: at 0 the bubble is shown and it becomes 1, so the
    // following call falls through to the closing steps.
    if (currentMessage == 0) {
        const Ref<TextTyper>& bubble = isRightTop ? RightDialog : LeftDialog;
        if (bubble) {
            // The bubble goes under the container when one is set, else under this object.
            Transform* parent = messageContainer ? &messageContainer->transform() : transform();
            GameObject* copy = Engine::Current().Instantiate(*bubble->gameObject(), parent, false);
            if (auto* typer = copy->GetComponent<TextTyper>()) {
                typer->textComp = messages;
            }
        }
        SoundManager::PlaySfx(soundMessages);
        isRightTop = !isRightTop;
        currentMessage += 1;
        SoundManager::PlaySfx(nextSound);
        return;
    }
    // Next does nothing in a manager with no conversation running, so this handler also closes
    // properly on its own.
    if (DialogManager::Instance) {
        DialogManager::Instance->Next();
    }
    Engine::Current().Destroy(gameObject());
}

void DialogHandler::Skip() {
    SoundManager::PlaySfx(skipSound);
    if (DialogManager::Instance) {
        DialogManager::Instance->Skip();
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(DialogHandler);

}  // namespace df

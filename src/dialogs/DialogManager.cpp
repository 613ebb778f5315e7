/*
 * Plays a list of lines one bubble at a time. StartDialog stores the lines, the trigger and the
 * end options, then calls Next for the first line. Further calls to Next finish or replace the
 * bubble, and once the lines run out it calls Skip, the one place where a conversation ends. The
 * isWorking flag guards all three: a start is ignored while it is set, Next and Skip while it is
 * clear.
 */
#include "dialogs/DialogManager.h"

#include "common/IScreenFade.h"
#include "dialogs/DialogPlayerImages.h"
#include "dialogs/DialogUITrigger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"
#include "ui/TextTyper.h"

namespace df {

void DialogManager::Reflect(Reflector<DialogManager>& r) {
    r.Field("Panel", &DialogManager::Panel);
    r.Field("Container", &DialogManager::Container);
    r.Field("leftIconImage", &DialogManager::leftIconImage);
    r.Field("rightIconImage", &DialogManager::rightIconImage);
    r.Field("colorNoTalk", &DialogManager::colorNoTalk);
    r.Field("LeftDialog", &DialogManager::LeftDialog);
    r.Field("RightDialog", &DialogManager::RightDialog);
    r.Operation("Next", &DialogManager::Next);
    r.Operation("Skip", &DialogManager::Skip);
}

void DialogManager::Awake() {
    Instance = this;
    GameObject::SetActive(Panel, false);
}

void DialogManager::StartDialog(const std::vector<Dialogs>& dialog, GameObject* obj,
                                bool disableDone, bool finishLevel, bool hideIconImage,
                                DialogUITrigger* trigger) {
    Log::Info("StartDialog");
    // A start during a running conversation is dropped whole, so the lines, trigger and options of
    // the running one stay as they are.
    if (isWorking) {
        return;
    }
    GameObject::SetActive(Panel, true);
    const Player* hero = GameManager::HeroOrNull();
    // Null when there is no portrait list, no hero, or no set with the hero's number.
    currentPlayerImages = DialogPlayerImages::Instance && hero
                              ? DialogPlayerImages::Instance->GetListImage(hero->ID)
                              : nullptr;
    dialogs = dialog;
    disableWhenDone = disableDone;
    isFinishLevel = finishLevel;
    hideSmallFaceIcon = hideIconImage;
    talkingGuy = obj;
    totalDialogs = static_cast<int>(dialog.size());
    currentTrigger = trigger;
    // Must be set before Next, which returns at once while it is false.
    isWorking = true;
    currentDialog = 0;
    Next();
}

void DialogManager::Next() {
    if (!isWorking) {
        return;
    }
    // The first tap on a line still typing only completes it; the index stays put, so no line is
    // passed over.
    if (currentDialogue && currentDialogue->isTyping()) {
        currentDialogue->ShowAll();
        return;
    }
    // The index names the line to show next. With two lines, StartDialog shows 0 and leaves 1, the
    // next advance shows 1 and leaves 2, and the one after finds 2 >= 2 and ends. An empty list
    // ends inside StartDialog.
    if (currentDialog >= static_cast<int>(dialogs.size())) {
        Skip();
        return;
    }
    const Dialogs line = dialogs[currentDialog];
    const Color talking(1, 1, 1, 1);
    if (line.isLeftFirst) {
        ShowBubble(LeftDialog, line);
        if (rightIconImage) {
            rightIconImage->color = colorNoTalk;
        }
        if (leftIconImage) {
            leftIconImage->color = talking;
        }
    } else {
        ShowBubble(RightDialog, line);
        if (rightIconImage) {
            rightIconImage->color = talking;
        }
        if (leftIconImage) {
            leftIconImage->color = colorNoTalk;
        }
    }
    if (rightIconImage) {
        rightIconImage->sprite = line.rightIcon;
    }
    if (leftIconImage) {
        leftIconImage->sprite = line.leftIcon;
    }
    currentDialog += 1;
}

void DialogManager::ShowBubble(const Ref<TextTyper>& bubble, const Dialogs& line) {
    // The old bubble goes first, so at most one is tracked at a time.
    if (currentDialogue) {
        Engine::Current().Destroy(currentDialogue->gameObject());
        currentDialogue = nullptr;
    }
    // Without a template for this side the line has neither bubble nor sound, but Next still
    // counts it.
    if (!bubble) {
        return;
    }
    Transform* parent = Container ? &Container->transform() : transform();
    GameObject* copy = Engine::Current().Instantiate(*bubble->gameObject(), parent, false);
    currentDialogue = copy->GetComponent<TextTyper>();
    if (currentDialogue) {
        currentDialogue->textComp = line.messages;
    }
    SoundManager::PlaySfx(line.soundMessages);
}

void DialogManager::Skip() {
    // Makes a repeated end harmless: the end steps run once per conversation.
    if (!isWorking) {
        return;
    }
    Log::Info("Finish Dialog");
    isWorking = false;
    currentDialog = 0;
    if (currentDialogue) {
        Engine::Current().Destroy(currentDialogue->gameObject());
        currentDialogue = nullptr;
    }
    // The end steps belong to the conversation: run here, they outlive a trigger hidden below.
    if (currentTrigger) {
        StartRoutine(currentTrigger->FinishDialogCo());
    }
    if (GameManager::Instance) {
        GameManager::Instance->SetState(GameState::Playing);
    }
    if (talkingGuy) {
        // Sets the state either way: the object is hidden when disableWhenDone is true and made
        // active when it is false.
        talkingGuy->SetActive(!disableWhenDone);
    }
    // Comes after the switch to Playing, so that switch cannot overwrite what GameFinish sets.
    if (isFinishLevel) {
        if (IScreenFade::current) {
            IScreenFade::current->Show(1);
        }
        if (GameManager::Instance) {
            GameManager::Instance->GameFinish(0);
        }
    }
    GameObject::SetActive(Panel, false);
}

DF_REGISTER_COMPONENT(DialogManager);

}  // namespace df

/*
 * Runs a conversation from the hero's entry to the return of control. OnTriggerEnter2D starts
 * TalkCo, which sets the camera limits, stops the hero, pans, reveals the boss and passes the
 * lines to the dialog manager along with this trigger. When the lines end, the manager starts
 * FinishDialogCo, which undoes the pause and gives out the key, boss and music. isTalking spans
 * the time between the two, while isTalk records that a conversation has taken place.
 */
#include "dialogs/DialogUITrigger.h"

#include "camera/CameraFollow.h"
#include "common/ILevelMenus.h"
#include "dialogs/DialogManager.h"
#include "enemies/bosses/BossManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "player/ControllerInput.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void DialogUITrigger::Reflect(Reflector<DialogUITrigger>& r) {
    r.Field("isFinishLevel", &DialogUITrigger::isFinishLevel);
    r.Field("disableWhenDone", &DialogUITrigger::disableWhenDone);
    r.Field("canTalkAgain", &DialogUITrigger::canTalkAgain);
    r.Field("hideSmallFaceIcon", &DialogUITrigger::hideSmallFaceIcon);
    r.Field("givePlayerAKey", &DialogUITrigger::givePlayerAKey);
    r.Field("soundDetectPlayer", &DialogUITrigger::soundDetectPlayer);
    r.Field("dialogs", &DialogUITrigger::dialogs);
    r.Field("talkAgainDialogs", &DialogUITrigger::talkAgainDialogs);
    r.Field("hideBossOnStart", &DialogUITrigger::hideBossOnStart);
    r.Field("showBossEffect", &DialogUITrigger::showBossEffect);
    r.Field("bossVisibleSound", &DialogUITrigger::bossVisibleSound);
    r.Field("activeBoss", &DialogUITrigger::activeBoss);
    r.Field("bossObject", &DialogUITrigger::bossObject);
    r.Field("changeMusic", &DialogUITrigger::changeMusic);
    r.Field("music", &DialogUITrigger::music);
    r.Field("musicVolume", &DialogUITrigger::musicVolume);
    r.Field("limitLeftPos", &DialogUITrigger::limitLeftPos);
    r.Field("limitRightPos", &DialogUITrigger::limitRightPos);
    r.Field("setCameraLimitMin", &DialogUITrigger::setCameraLimitMin);
    r.Field("setCameraLimitMax", &DialogUITrigger::setCameraLimitMax);
    r.Field("keyItem", &DialogUITrigger::keyItem);
    r.Operation("FinishDialog", &DialogUITrigger::FinishDialog);
}

void DialogUITrigger::Start() {
    if (hideBossOnStart && bossObject) {
        bossObject->gameObject()->SetActive(false);
    }
}

void DialogUITrigger::OnTriggerEnter2D(Collider2D* other) {
    // After the first conversation the trigger stays shut unless canTalkAgain is set.
    if (isTalk && !canTalkAgain) {
        return;
    }
    // Only an object that itself carries a Player component counts; other colliders are ignored.
    if (!other || !other->gameObject()->GetComponent<Player>()) {
        return;
    }
    // One conversation at a time: a second entry while this one runs would restart it.
    if (isTalking) {
        return;
    }
    isTalking = true;
    StartRoutine(TalkCo());
}

Routine DialogUITrigger::TalkCo() {
    SoundManager::PlaySfx(soundDetectPlayer, 0.8f);
    const float x = transform()->position().x;
    CameraFollow* cam = CameraFollow::Instance.get();
    if (cam && setCameraLimitMin) {
        // Subtracting a negative value moves the limit right: with the trigger at x = 10 and
        // limitLeftPos = -3 the left limit is 13. With limitRightPos = 7 the right limit is 17.
        cam->_min.x = x - limitLeftPos;
    }
    if (cam && setCameraLimitMax) {
        cam->_max.x = x + limitRightPos;
    }

    if (Player* hero = GameManager::HeroOrNull()) {
        hero->velocity.x = 0;
        SoundManager::PauseMusic(true);
        hero->StopMove();
        // Keys held on a keyboard would walk him on through the conversation.
        hero->PausePlayer(true);
    }
    if (ILevelMenus::current) {
        // FinishDialogCo turns both back on.
        ILevelMenus::current->TurnController(false);
        ILevelMenus::current->TurnGUI(false);
    }

    if (cam && setCameraLimitMin) {
        // Following is off during the pan, since this loop sets the camera position itself.
        cam->isFollowing = false;
        const Vector3 start = cam->transform()->position();
        // The limit is for the view's left edge, the position for its centre, so half the width is
        // added: a limit of 13 and a half width of 9 give x = 22. Height and depth stay unchanged.
        const Vector3 end(cam->_min.x + cam->CameraHalfWidth(), start.y, start.z);
        float progress = 0;
        while (progress < 1) {
            // Clamping makes the last step exactly 1, so the camera stops on the end point however
            // long the frame was. With kPanTime = 1, a frame of 0.25 s covers a quarter of the
            // way.
            progress = Mathf::Clamp01(progress + Time::deltaTime() / kPanTime);
            cam->transform()->SetPosition(start + (end - start) * progress);
            co_await NextFrame();
        }
        cam->isFollowing = true;
    }

    if (hideBossOnStart && bossObject) {
        // Done after the pan, so the boss appears when the camera has arrived; the wait then gives
        // time to see it before the first line.
        bossObject->gameObject()->SetActive(true);
        if (showBossEffect) {
            Engine::Current().Instantiate(*showBossEffect, bossObject->transform()->position(),
                                          Quaternion::identity());
        }
        SoundManager::PlaySfx(bossVisibleSound);
        co_await WaitForSeconds(kRevealWait);
    }

    isTalk = true;
    if (DialogManager::Instance) {
        // Passing this trigger is what lets the manager start FinishDialogCo at the end. The
        // choice of lines has to be made before isFirstTalk is cleared below.
        DialogManager::Instance->StartDialog(isFirstTalk ? dialogs : talkAgainDialogs, gameObject(),
                                             disableWhenDone, isFinishLevel, hideSmallFaceIcon,
                                             this);
    }
    isFirstTalk = false;
}

// Runs the end steps on the manager when there is one, because hiding this object must not cut
// them short.
void DialogUITrigger::FinishDialog() {
    if (DialogManager::Instance) {
        DialogManager::Instance->StartRoutine(FinishDialogCo());
    } else {
        StartRoutine(FinishDialogCo());
    }
}

Routine DialogUITrigger::FinishDialogCo() {
    // Cleared before the waits below, so a trigger with canTalkAgain accepts a new entry from here
    // on.
    isTalking = false;
    if (givePlayerAKey && !isGaveAKey) {
        // Remembered across conversations, so talking again gives no second key.
        isGaveAKey = true;
        if (const Player* hero = GameManager::HeroOrNull(); hero && keyItem) {
            Engine::Current().Instantiate(*keyItem, hero->transform()->position(),
                                          Quaternion::identity());
        }
    }
    if (activeBoss && bossObject) {
        co_await WaitForSeconds(kBossStartDelay);
        // Checked again because the boss may have gone during the wait. The hero is still paused
        // here and gets control back only after the boss has started.
        if (bossObject) {
            bossObject->Play();
        }
    }
    SoundManager::PauseMusic(false);
    if (changeMusic) {
        SoundManager::PlayMusic(music, musicVolume);
    }
    if (ControllerInput::Instance) {
        ControllerInput::Instance->StopMove();
    }
    // A hero who has already finished the level stays paused.
    if (Player* hero = GameManager::HeroOrNull(); hero && !hero->isFinish()) {
        hero->PausePlayer(false);
    }
    if (ILevelMenus::current) {
        ILevelMenus::current->TurnController(true);
        ILevelMenus::current->TurnGUI(true);
    }
    isTakingFinish = true;
}

DF_REGISTER_COMPONENT(DialogUITrigger);

}  // namespace df

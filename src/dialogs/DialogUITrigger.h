#pragma once

#include <vector>

#include "dialogs/Dialogs.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class BossManager;
class GameObject;

// A place in the level where the hero is stopped for a conversation: it can pan the camera
// to a new left edge and reveal a boss first, and afterwards hand over a key, start the boss,
// change the music or end the level.
class DialogUITrigger : public Component {
  public:
    static constexpr float kPanTime = 1;
    static constexpr float kRevealWait = 2;
    static constexpr float kBossStartDelay = 1;

    // Tuning, from the trigger templates and their placing.
    bool isFinishLevel = false;             // the conversation ends the level
    bool disableWhenDone = false;           // the trigger is switched off once it is over
    bool canTalkAgain = false;              // walking in again plays the talk-again lines
    bool hideSmallFaceIcon = false;         // handed to the dialog manager; no panel reads it yet
    bool givePlayerAKey = false;            // hands over `keyItem` at the end, once
    AudioClipPtr soundDetectPlayer;         // as the hero walks in
    std::vector<Dialogs> dialogs;           // the lines of the first conversation
    std::vector<Dialogs> talkAgainDialogs;  // and of every later one
    bool hideBossOnStart = false;           // the boss stays hidden until the camera has panned
    Ref<GameObject> showBossEffect;         // shown where it appears
    AudioClipPtr bossVisibleSound;
    bool activeBoss = false;  // starts the boss a second after the conversation
    Ref<BossManager> bossObject;
    bool changeMusic = true;  // plays `music` afterwards
    AudioClipPtr music;
    float musicVolume = 0.8f;       // 0 to 1
    float limitLeftPos = -3;        // the camera's new left limit, this many units left of it
    float limitRightPos = 7;        // and its right limit, this many units right
    bool setCameraLimitMin = true;  // moves the left limit, panning the camera to it
    bool setCameraLimitMax = true;  // moves the right limit
    Ref<GameObject> keyItem;        // the key's template, created at the hero

    // Run-time state.
    bool isTalk = false;
    bool isTalking = false;
    bool isTakingFinish = false;
    bool isGaveAKey = false;
    bool isFirstTalk = true;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void FinishDialog();
    // The end steps; the dialog manager runs them so they outlive this object being hidden.
    Routine FinishDialogCo();

    static void Reflect(Reflector<DialogUITrigger>& r);

  private:
    Routine TalkCo();
};

}  // namespace df

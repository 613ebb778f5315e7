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

    bool isFinishLevel = false;
    bool disableWhenDone = false;
    bool canTalkAgain = false;
    bool hideSmallFaceIcon = false;
    bool givePlayerAKey = false;
    AudioClipPtr soundDetectPlayer;
    std::vector<Dialogs> dialogs;
    std::vector<Dialogs> talkAgainDialogs;
    bool hideBossOnStart = false;
    Ref<GameObject> showBossEffect;
    AudioClipPtr bossVisibleSound;
    bool activeBoss = false;
    Ref<BossManager> bossObject;
    bool changeMusic = true;
    AudioClipPtr music;
    float musicVolume = 0.8f;
    float limitLeftPos = -3;
    float limitRightPos = 7;
    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    Ref<GameObject> keyItem;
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

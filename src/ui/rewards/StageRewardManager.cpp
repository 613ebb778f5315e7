/*
 * Runs the stage reward through RewardPanel and a RewardTimer, with StageRewardAvailable as the
 * flag they share. Start sets the flag and wires the button; Update keeps the widgets in step and
 * lets Refresh raise the flag when the wait ends. A claim clears it, stores the time, loads a
 * stage and moves the stored index on. During the wait, the re-enter button loads the stage just
 * before that index.
 */
#include "ui/rewards/StageRewardManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "sound/SoundManager.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/rewards/RewardPanel.h"
#include "values/GlobalValue.h"

namespace df {

void StageRewardManager::Reflect(Reflector<StageRewardManager>& r) {
    r.Field("Day1Panel", &StageRewardManager::Day1Panel);
    r.Field("Day2Panel", &StageRewardManager::Day2Panel);
    r.Field("Day3Panel", &StageRewardManager::Day3Panel);
    r.Field("Day4Panel", &StageRewardManager::Day4Panel);
    r.Field("Day5Panel", &StageRewardManager::Day5Panel);
    r.Field("Day6Panel", &StageRewardManager::Day6Panel);
    r.Field("Day7Panel", &StageRewardManager::Day7Panel);
    r.Field("rewardStage", &StageRewardManager::rewardStage);
    r.Field("myselfButton", &StageRewardManager::myselfButton);
    r.Field("RewardPanelUI", &StageRewardManager::RewardPanelUI);
    r.Field("TestText", &StageRewardManager::TestText);
    r.Field("AvailableSignal", &StageRewardManager::AvailableSignal);
    r.Field("ReenteringButton", &StageRewardManager::ReenteringButton);
    r.Field("claimSound", &StageRewardManager::claimSound);
    r.Operation("ClaimBtnClick", &StageRewardManager::ClaimBtnClick);
    r.Operation("RecievedReEnterStageReward", &StageRewardManager::RecievedReEnterStageReward);
    r.Operation("CloseRewardUI", &StageRewardManager::CloseRewardUI);
}

// Positional, in the order of RewardTimer::Keys: available, lastTime, nextDay, lastDay, reward.
// The player's progress is stored under these names, so a renamed one would read as never written.
StageRewardManager::StageRewardManager()
    : timer_({"StageRewardAvailable", "LastStageRewardTime", "NextStageRewardDay",
              "LastStageRewardDay", "StageReward"}) {}

void StageRewardManager::Awake() {
    instance = this;
}

void StageRewardManager::Start() {
    StageRewardAvailable = RewardPanel::OpenIfWaiting(timer_, RewardPanelUI);
    RewardPanel::WireClaim(myselfButton, timer_, StageRewardAvailable,
                           [this](int day) { ClaimBtnClick(day); });
}

void StageRewardManager::Update() {
    const std::vector<Ref<ui::Button>> days{Day1Panel, Day2Panel, Day3Panel, Day4Panel,
                                            Day5Panel, Day6Panel, Day7Panel};
    // Refresh answers false while a reward is available, so the re-enter button has to be hidden
    // here.
    if (StageRewardAvailable) {
        GameObject::SetActive(ReenteringButton, false);
    }
    if (RewardPanel::Refresh(timer_, StageRewardAvailable, days, myselfButton, TestText,
                             AvailableSignal)) {
        GameObject::SetActive(ReenteringButton, true);
    }
}

void StageRewardManager::ClaimBtnClick(int Day) {
    // The button is off while the stage is claimed; a stray call must not open a second one.
    if (!StageRewardAvailable) {
        return;
    }
    ClaimDay = Day;
    timer_.StoreClaim(Day);
    StageRewardAvailable = false;
    // Must come before StoreNext: when day 2 is claimed the stored index is still 2 and picks
    // rewardStage[2]; afterwards it is 3, the following day's stage.
    const std::string scene = StageAt(timer_.NextIndex());
    LoadStage(scene);
    SoundManager::PlaySfx(claimSound);
    Log::Info("Claim Stage Daily Reward: " + scene);
    timer_.StoreNext(Day);
    if (myselfButton) {
        // StoreNext has just marked the reward as taken, so this turns the button off until
        // Refresh enables it again.
        myselfButton->SetInteractable(timer_.StoredAvailable());
    }
}

void StageRewardManager::RecievedReEnterStageReward() {
    SoundManager::Click();
    // After index 2 is claimed the stored next is 3, and (3 + 6) % 7 gives 2 again; after the
    // seventh the next is 0, which gives 6.
    LoadStage(StageAt(timer_.LastIndex()));
}

void StageRewardManager::CloseRewardUI() {
    SoundManager::Click();
    GameObject::SetActive(RewardPanelUI, false);
}

std::string StageRewardManager::StageAt(int index) const {
    if (index < 0 || index >= static_cast<int>(rewardStage.size())) {
        // The message counts from one: index 3 is reported as stage 4.
        Log::Warning(gameObject()->name() + ": StageRewardManager.rewardStage has no stage " +
                     std::to_string(index + 1));
        return "";
    }
    return rewardStage[static_cast<size_t>(index)];
}

void StageRewardManager::LoadStage(const std::string& scene) {
    // Checked before levelPlaying is touched, so a missing stage leaves the current level number
    // as it was.
    if (scene.empty()) {
        return;
    }
    // A stage is no numbered level: its finish unlocks nothing.
    GlobalValue::levelPlaying = -1;
    if (MainMenuHomeScene::Instance) {
        MainMenuHomeScene::Instance->LoadScene(scene);
    } else {
        SceneManager::LoadSceneAsync(scene);
    }
}

DF_REGISTER_COMPONENT(StageRewardManager);

}  // namespace df

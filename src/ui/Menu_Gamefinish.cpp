/*
 * Pays out and displays a won level, then offers a second coin bonus for a watched ad. Start
 * launches TallyCo, which reports the score, saves the bonus, fills the labels and then reveals
 * the found scrolls one at a time. A click on the double button subscribes to the static ad result
 * before showing the ad, and OnDoubleBonusResult ends that subscription and pays. resultId_ links
 * the click, the result and OnDestroy: zero means no subscription is held.
 */
#include "ui/Menu_Gamefinish.h"

#include <iterator>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/LeaderBoardAchievements.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"
#include "values/GameOptions.h"
#include "values/GlobalValue.h"
#include "values/LevelMapType.h"

namespace df {
void Menu_Gamefinish::Reflect(Reflector<Menu_Gamefinish>& r) {
    r.Field("Buttons", &Menu_Gamefinish::Buttons);
    r.Field("ScrollHolder", &Menu_Gamefinish::ScrollHolder);
    r.Field("BossHolder", &Menu_Gamefinish::BossHolder);
    r.Field("scroll1", &Menu_Gamefinish::scroll1);
    r.Field("scroll2", &Menu_Gamefinish::scroll2);
    r.Field("scroll3", &Menu_Gamefinish::scroll3);
    r.Field("soundScroll1", &Menu_Gamefinish::soundScroll1);
    r.Field("soundScroll2", &Menu_Gamefinish::soundScroll2);
    r.Field("soundScroll3", &Menu_Gamefinish::soundScroll3);
    r.Field("_2xButton", &Menu_Gamefinish::_2xButton);
    r.Field("RewardText", &Menu_Gamefinish::RewardText);
    r.Field("ScoreText", &Menu_Gamefinish::ScoreText);
    r.Field("AssistText", &Menu_Gamefinish::AssistText);
    r.Operation("_2xButtonClick", &Menu_Gamefinish::_2xButtonClick);
}

// Hidden here so the buttons stay off until TallyCo has saved the bonus and turns them on.
void Menu_Gamefinish::Awake() {
    GameObject::SetActive(Buttons, false);
}

void Menu_Gamefinish::Start() {
    StartRoutine(TallyCo());
}

Routine Menu_Gamefinish::TallyCo() {
    const int score = GameManager::Instance ? GameManager::Instance->PlayerScore : 0;
    // A level won with an assist still counts, but its score stays off the leaderboards.
    const bool assisted = GameOptions::AssistOn();
    if (LeaderBoardAchievements::Instance) {
        // The level won, not the one last opened from the map: a level reached with Next
        // reports to its own world's board and badge.
        if (GlobalValue::levelPlaying > 0) {
            // Must come before the two calls below, which are given no level number. When
            // levelPlaying is -1, LevelWordNo keeps its earlier value.
            LeaderBoardAchievements::Instance->LevelWordNo = GlobalValue::levelPlaying;
        }
        LeaderBoardAchievements::Instance->UnlockAchievements();
        if (!assisted) {
            LeaderBoardAchievements::Instance->SetScoreToLeaderBoard(score);
        }
    }
    if (AssistText) {
        AssistText->SetText(assisted ? kNoScoreLine : "");
    }
    if (ScoreText) {
        ScoreText->SetText(std::to_string(score));
    }
    if (RewardText) {
        RewardText->SetText(std::to_string(kBonusCoins));
    }
    // Saved ahead of the first co_await, so leaving during the pauses does not cost the player the
    // bonus.
    GlobalValue::AddSavedCoins(kBonusCoins);
    // Without a LevelMapType the level counts as an ordinary one and the scroll holder is shown.
    const bool boss =
        LevelMapType::Instance && LevelMapType::Instance->levelType == LEVELTYPE::BossFight;
    GameObject::SetActive(ScrollHolder, !boss);
    GameObject::SetActive(BossHolder, boss);
    GameObject::SetActive(Buttons, true);
    // Scrolls and sounds are paired by index, so both arrays must keep the same order and length.
    const Ref<GameObject> scrolls[] = {scroll1, scroll2, scroll3};
    const AudioClipPtr sounds[] = {soundScroll1, soundScroll2, soundScroll3};
    for (const Ref<GameObject>& s : scrolls) {
        GameObject::SetActive(s, false);
    }
    co_await WaitForSeconds(kFirstPause);
    if (boss) {
        co_await WaitForSeconds(kBossPause);
        co_return;
    }
    // Saved scroll numbers start at 1, the array at 0. Only a found scroll adds a pause: with 1
    // and 3 found, the first appears at 0.5 s and the third at 1.5 s.
    for (size_t i = 0; i < std::size(scrolls); ++i) {
        if (GlobalValue::IsScrollLevelAte(static_cast<int>(i + 1))) {
            GameObject::SetActive(scrolls[i], true);
            SoundManager::PlaySfx(sounds[i]);
            co_await WaitForSeconds(kScrollPause);
        }
    }
}

void Menu_Gamefinish::_2xButtonClick() {
    if (!AdsManager::Instance || !AdsManager::Instance->isRewardedAdReady()) {
        Log::Warning("Reward Ads Not Available or not Ready");
        return;
    }
    // A second click before the result arrives reuses the subscription; two handlers would each
    // pay the bonus.
    if (resultId_ == 0) {
        resultId_ = AdsManager::AdResult.Subscribe(
            [this](bool isSuccess, int rewarded) { OnDoubleBonusResult(isSuccess, rewarded); });
    }
    AdsManager::Instance->ShowRewardedAds();
}

void Menu_Gamefinish::OnDoubleBonusResult(bool isSuccess, int /*rewarded*/) {
    // Released on failure too, so the button, still visible then, can subscribe afresh on the next
    // click.
    AdsManager::AdResult.Unsubscribe(resultId_);
    resultId_ = 0;
    if (!isSuccess) {
        return;
    }
    // Hiding the button after success limits the extra pay to one: 100 from TallyCo plus 100 here
    // gives the 200 shown.
    GameObject::SetActive(_2xButton, false);
    GlobalValue::AddSavedCoins(kBonusCoins);
    if (RewardText) {
        RewardText->SetText(std::to_string(2 * kBonusCoins));
    }
}

// The result is a static event: a panel that leaves with its scene must not hear it.
void Menu_Gamefinish::OnDestroy() {
    if (resultId_ != 0) {
        AdsManager::AdResult.Unsubscribe(resultId_);
        resultId_ = 0;
    }
}

DF_REGISTER_COMPONENT(Menu_Gamefinish);

}  // namespace df

#include "ui/Menu_Gamefinish.h"

#include <iterator>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "session/GameManager.h"
#include "session/GlobalValue.h"
#include "session/LevelMapType.h"
#include "session/SoundManager.h"

namespace df {
namespace {
void Show(const Ref<GameObject>& o, bool show) {
    if (o) {
        o->SetActive(show);
    }
}
}  // namespace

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
    r.Operation("_2xButtonClick", &Menu_Gamefinish::_2xButtonClick);
}

void Menu_Gamefinish::Awake() {
    Show(Buttons, false);
}

void Menu_Gamefinish::Start() {
    StartRoutine(TallyCo());
}

Routine Menu_Gamefinish::TallyCo() {
    // The leaderboard and achievements get the score here once game services exist.
    const int score = GameManager::Instance ? GameManager::Instance->PlayerScore : 0;
    if (ScoreText) {
        ScoreText->SetText(std::to_string(score));
    }
    if (RewardText) {
        RewardText->SetText(std::to_string(kBonusCoins));
    }
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + kBonusCoins);
    const bool boss =
        LevelMapType::Instance && LevelMapType::Instance->levelType == LEVELTYPE::BossFight;
    Show(ScrollHolder, !boss);
    Show(BossHolder, boss);
    Show(Buttons, true);
    const Ref<GameObject> scrolls[] = {scroll1, scroll2, scroll3};
    const AudioClipPtr sounds[] = {soundScroll1, soundScroll2, soundScroll3};
    for (const Ref<GameObject>& s : scrolls) {
        Show(s, false);
    }
    co_await WaitForSeconds(kFirstPause);
    if (boss) {
        co_await WaitForSeconds(kBossPause);
        co_return;
    }
    for (size_t i = 0; i < std::size(scrolls); ++i) {
        if (GlobalValue::IsScrollLevelAte(i + 1)) {
            Show(scrolls[i], true);
            SoundManager::PlaySfx(sounds[i]);
            co_await WaitForSeconds(kScrollPause);
        }
    }
}

void Menu_Gamefinish::_2xButtonClick() {
    // A doubled bonus needs a rewarded video, and no advertising manager exists.
    Log::Error("Reward Ads Not Available or not Ready");
}

DF_REGISTER_COMPONENT(Menu_Gamefinish);

}  // namespace df

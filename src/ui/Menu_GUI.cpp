/*
 * Keeps the in-level display up to date in two ways. The texts are rewritten from the global
 * values in every Update, while the scroll stars change only on an event or when the display is
 * enabled again. The three collected flags hold the truth about the scrolls, and ShowStars copies
 * them to the star objects.
 */
#include "ui/Menu_GUI.h"

#include <string>

#include "items/ScrollItem.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "values/DefaultValue.h"
#include "values/GlobalValue.h"
#include "values/LevelMapType.h"

namespace df {
namespace {
constexpr Color kFullStock{1, 0, 0, 1};

void SetText(const Ref<ui::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}
}  // namespace

void Menu_GUI::Reflect(Reflector<Menu_GUI>& r) {
    r.Field("bulletText", &Menu_GUI::bulletText);
    r.Field("coinText", &Menu_GUI::coinText);
    r.Field("liveTxt", &Menu_GUI::liveTxt);
    r.Field("ScoreText", &Menu_GUI::ScoreText);
    r.Field("playerHeadIcon", &Menu_GUI::playerHeadIcon);
    r.Field("scrollGroup", &Menu_GUI::scrollGroup);
    r.Field("isScroll1Collected", &Menu_GUI::isScroll1Collected);
    r.Field("isScroll2Colltected", &Menu_GUI::isScroll2Colltected);
    r.Field("isScroll3Collected", &Menu_GUI::isScroll3Collected);
    r.Field("stars", &Menu_GUI::stars);
    r.Field("firstPlay", &Menu_GUI::firstPlay);
}

void Menu_GUI::Awake() {
    Instance = this;
    // The id is stored because the handler holds this: OnDestroy must remove it, or a later scroll
    // would call into a destroyed display.
    scrollSubscription_ = ScrollItem::collectedEvent.Subscribe(
        [this](int id, bool noAnimation) { ScrollCollectAnim(id, noAnimation); });
}

void Menu_GUI::OnDestroy() {
    ScrollItem::collectedEvent.Unsubscribe(scrollSubscription_);
}

void Menu_GUI::Start() {
    // With defaultBulletMax set, the dart count is not shown at all.
    if (DefaultValue::Instance && DefaultValue::Instance->defaultBulletMax && bulletText) {
        bulletText->gameObject()->SetActive(false);
    }
    if (scrollGroup && LevelMapType::Instance &&
        LevelMapType::Instance->levelType == LEVELTYPE::BossFight) {
        scrollGroup->SetActive(false);
    }
    // From here on OnEnable refreshes the stars. The first enabling comes before Start and skips
    // that, as the stars are first put away below.
    firstPlay = false;
    const Player* hero = GameManager::HeroOrNull();
    if (playerHeadIcon && hero && hero->iconImage) {
        playerHeadIcon->sprite = hero->iconImage;
    }
    for (const Ref<GameObject>& star : stars) {
        if (star) {
            star->SetActive(false);
        }
    }
}

// Coming back after a pause or a save shows the scrolls found meanwhile.
void Menu_GUI::OnEnable() {
    if (!firstPlay) {
        ShowStars();
    }
}

void Menu_GUI::Update() {
    SetText(ScoreText,
            std::to_string(GameManager::Instance ? GameManager::Instance->PlayerScore : 0));
    SetText(coinText, std::to_string(GlobalValue::SavedCoins()));
    const int bullets = GlobalValue::Bullets();
    SetText(bulletText,
            std::to_string(bullets) + "/" + std::to_string(GlobalValue::normalBulletLimited));
    if (bulletText) {
        // Red marks a count that equals the limit: with a limit of 20, "20/20" is red and "19/20"
        // white.
        bulletText->color =
            bullets == GlobalValue::normalBulletLimited ? kFullStock : Color::white();
    }
    SetText(liveTxt, std::to_string(GlobalValue::SaveLives()));
}

// Records a scroll by its number, from 1 to 3, and redraws the stars. Another number changes no
// flag, and the animation switch has no effect here.
void Menu_GUI::ScrollCollectAnim(int ID, bool /*noAnimation*/) {
    switch (ID) {
        case 1:
            isScroll1Collected = true;
            break;
        case 2:
            isScroll2Colltected = true;
            break;
        case 3:
            isScroll3Collected = true;
            break;
        default:
            break;
    }
    ShowStars();
}

void Menu_GUI::ShowStars() {
    const bool flags[kScrolls] = {isScroll1Collected, isScroll2Colltected, isScroll3Collected};
    // Bounded by both sizes, so a template with fewer than three stars, or more, stays within both
    // arrays.
    for (size_t i = 0; i < stars.size() && i < kScrolls; ++i) {
        if (stars[i]) {
            stars[i]->SetActive(flags[i]);
        }
    }
}

DF_REGISTER_COMPONENT(Menu_GUI);

}  // namespace df

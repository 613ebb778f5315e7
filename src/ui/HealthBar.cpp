/*
 * Builds a row of hearts at start and recolours it on health events. Start keeps the placed icon
 * as heart 0, clones it up to the hero's maxHealth and then subscribes, so
 * Player::healthChangeEvent drives OnHealthChanged until OnDestroy. An icon's index in hearthIcons
 * stands for one health point.
 */
#include "ui/HealthBar.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {
namespace {
constexpr float kIconGap = 4;
}  // namespace

void HealthBar::Reflect(Reflector<HealthBar>& r) {
    r.Field("healthIcon", &HealthBar::healthIcon);
    r.Field("hearthIcons", &HealthBar::hearthIcons);
    r.Field("iconSpacing", &HealthBar::iconSpacing);
    r.Operation("OnHealthChanged", &HealthBar::OnHealthChanged);
}

void HealthBar::Start() {
    hearthIcons.clear();
    if (!healthIcon) {
        return;
    }
    hearthIcons.push_back(healthIcon->GetComponent<ui::Image>());
    const Player* hero = GameManager::HeroOrNull();
    if (!hero) {
        hero = Engine::Current().FindObjectOfType<Player>();
    }
    const int maxHealth = hero ? hero->maxHealth : 1;
    auto* first = healthIcon->GetComponent<ui::RectTransform>();
    // A spacing of 0 or less falls back to width plus kIconGap: a 32 wide icon steps 36, so copies
    // sit 36 and 72 to the right.
    const float step = iconSpacing > 0 ? iconSpacing : (first ? first->sizeDelta.x : 0) + kIconGap;
    for (int i = 1; i < maxHealth; ++i) {
        GameObject* copy = Engine::Current().Instantiate(*healthIcon, transform());
        // Copies line up to the right of the placed heart.
        if (auto* rt = copy->GetComponent<ui::RectTransform>(); rt && first) {
            rt->anchoredPosition =
                first->anchoredPosition + Vector2(step * static_cast<float>(i), 0);
        }
        hearthIcons.push_back(copy->GetComponent<ui::Image>());
    }
    subscription_ =
        Player::healthChangeEvent.Subscribe([this](int health) { OnHealthChanged(health); });
}

void HealthBar::OnDestroy() {
    // The event's lambda captures this, so it must not outlive the component; 0 means Start never
    // subscribed.
    if (subscription_ != 0) {
        Player::healthChangeEvent.Unsubscribe(subscription_);
        subscription_ = 0;
    }
}

void HealthBar::OnHealthChanged(int currentHealth) {
    // Health 2 of 3 leaves icons 0 and 1 white and icon 2 black.
    for (size_t i = 0; i < hearthIcons.size(); ++i) {
        if (hearthIcons[i]) {
            hearthIcons[i]->color =
                static_cast<int>(i) < currentHealth ? Color::white() : Color::black();
        }
    }
}

DF_REGISTER_COMPONENT(HealthBar);

}  // namespace df

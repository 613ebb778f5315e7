/*
 * Links a button to the player's ranged attack and keeps a text showing the number of bullets
 * left. The click handler is added once in Start, while Update reads the stock anew each frame, so
 * the two share no state.
 */
#include "ui/BtnDartUI.h"

#include <string>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/ControllerInput.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
// Red says the stock is full, so picking up more darts is wasted.
constexpr Color kFullStock{1, 0, 0, 1};
}  // namespace

void BtnDartUI::Reflect(Reflector<BtnDartUI>& r) {
    r.Field("bulletTxt", &BtnDartUI::bulletTxt);
}

void BtnDartUI::Start() {
    if (auto* button = GetComponent<ui::Button>()) {
        button->onClick.AddListener([] {
            // Looked up at each click, not in Start, so a tap while there is no controller does
            // nothing.
            if (ControllerInput::Instance) {
                ControllerInput::Instance->RangeAttack(false);
            }
        });
    }
}

void BtnDartUI::Update() {
    if (!bulletTxt) {
        return;
    }
    const int bullets = GlobalValue::Bullets();
    bulletTxt->SetText(std::to_string(bullets));
    bulletTxt->color = bullets == GlobalValue::normalBulletLimited ? kFullStock : Color::white();
}

DF_REGISTER_COMPONENT(BtnDartUI);

}  // namespace df

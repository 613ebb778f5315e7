#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

namespace ui {
class Text;
}  // namespace ui

// The coin balance on the home screen, read afresh every frame.
class MainMenuUpdateCoins : public Component {
  public:
    Ref<ui::Text> coins;

    void Update() override;

    static void Reflect(Reflector<MainMenuUpdateCoins>& r);
};

}  // namespace df

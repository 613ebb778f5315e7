#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

namespace ui {
class Text;
}  // namespace ui

// The fire button: a tap throws a dart, and its counter shows the darts in stock.
class BtnDartUI : public Component {
  public:
    Ref<ui::Text> bulletTxt;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<BtnDartUI>& r);
};

}  // namespace df

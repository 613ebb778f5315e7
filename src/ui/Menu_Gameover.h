#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

namespace ui {
class Text;
}

// The panel after the final death: the score and a retry.
class Menu_Gameover : public Component {
  public:
    Ref<ui::Text> Score;

    void Start() override;
    void TryAgain();

    static void Reflect(Reflector<Menu_Gameover>& r);
};

}  // namespace df

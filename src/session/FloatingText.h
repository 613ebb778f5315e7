#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

namespace ui {
class Text;
}

// A message on the screen that stays over a world position while the camera moves.
class FloatingText : public Component {
  public:
    Ref<ui::Text> floatingText;
    Vector2 currentPos;

    void SetText(const std::string& text, Color color);
    void SetText(const std::string& text, Color color, Vector2 worldPos);
    void Update() override;

    static void Reflect(Reflector<FloatingText>& r);
};

}  // namespace df

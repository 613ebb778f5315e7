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

// A message on the screen that stays over a world position while the camera moves, rises
// from it, fades over its last moments and then goes back to the pool.
class FloatingText : public Component {
  public:
    Ref<ui::Text> floatingText;
    Vector2 currentPos;
    // Seconds on screen, of which the last `fadeTime` fade it out.
    float lifeTime = 1.5f;
    float fadeTime = 0.5f;
    // World units a second.
    float riseSpeed = 1;

    void SetText(const std::string& text, Color color);
    void SetText(const std::string& text, Color color, Vector2 worldPos);
    void OnEnable() override;
    void Update() override;

    static void Reflect(Reflector<FloatingText>& r);

  private:
    void Follow();

    Color color_ = Color::white();
    float age_ = 0;
};

}  // namespace df
